#pragma once
// The platform's movie control (the Flash player's stand-in) as the system calls it. Its
// movies are animated GIF files. Texts are GBK; a property that is not known is refused
// with E_INVALIDARG and leaves the control as it was.

#include "platform/com/IDispatch.h"

struct IShockwaveFlash : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{F44AA76C-88D6-4095-A3CA-CB7B915B58D8}");

    // Major version in bits 16 to 23.
    virtual HRESULT get_FlashVersion(int32_t* version) = 0;
    // "Window", "Opaque" (the background colour fills the object) or "transparent" (only
    // the movie's own pixels are drawn and hit).
    virtual HRESULT put_WMode(BSTR mode) = 0;
    // "showAll" (whole movie, aspect kept, centred), "noBorder" (object filled, aspect kept,
    // cut), "exactFit" (stretched) or "noScale" (own size, centred).
    virtual HRESULT put_Scale(BSTR scale) = 0;
    // 0xRRGGBB; -1 for the default, white.
    virtual HRESULT put_BackgroundColor(int32_t colour) = 0;
    virtual HRESULT put_EmbedMovie(VARIANT_BOOL embed) = 0;
    // Loads the movie at its first frame; a blank path unloads. A file that cannot be played
    // shows nothing and is not an error.
    virtual HRESULT put_Movie(BSTR path) = 0;
    virtual HRESULT get_Movie(BSTR* path) = 0;
    virtual HRESULT SetVariable(BSTR name, BSTR value) = 0;
    // An empty text for a variable never set.
    virtual HRESULT GetVariable(BSTR name, BSTR* value) = 0;
    virtual HRESULT Play() = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT get_Playing(VARIANT_BOOL* playing) = 0;
    // 0-based; 0 without a movie.
    virtual HRESULT CurrentFrame(int32_t* frame) = 0;
};

inline constexpr CLSID CLSID_ShockwaveFlash = platform::MakeGuid("{6D72EE29-BE38-434B-A885-D17FAE7926F0}");
inline constexpr char kShockwaveFlashName[] = "ShockwaveFlash.ShockwaveFlash";
inline constexpr char kShockwaveFlashVersionedName[] = "ShockwaveFlash.ShockwaveFlash.9";
