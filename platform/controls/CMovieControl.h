#pragma once
// The movie control: IShockwaveFlash over a GIF movie, drawn either in a child window of
// its own (IControlWindow) or windowless into its container's surface (IWindowlessView).

#include "platform/com/CComObject.h"
#include "platform/com/IWindowlessView.h"
#include "platform/controls/CMovieWnd.h"
#include "platform/controls/GifMovie.h"
#include "platform/controls/IShockwaveFlash.h"
#include "platform/gfx/CDC.h"
#include "platform/ui/IControlWindowImpl.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class CMovieControl : public CComObjectRoot,
                      public IDispatchImpl<IShockwaveFlash>,
                      public IControlWindowImpl,
                      public IWindowlessView {
public:
    using InterfaceMap = ComInterfaceMap<IShockwaveFlash, IDispatch, IControlWindow, IWindowlessView>;

    enum class Mode { Window, Opaque, Transparent };
    enum class Scale { ShowAll, NoBorder, ExactFit, NoScale };
    // Flash 9: its own transparent drawing writes the alpha values.
    static constexpr int32_t kVersion = 9 << 16;

    CMovieControl();

    // IShockwaveFlash
    HRESULT get_FlashVersion(int32_t* version) override;
    HRESULT put_WMode(BSTR mode) override;
    HRESULT put_Scale(BSTR scale) override;
    HRESULT put_BackgroundColor(int32_t colour) override;
    HRESULT put_EmbedMovie(VARIANT_BOOL embed) override;
    HRESULT put_Movie(BSTR path) override;
    HRESULT get_Movie(BSTR* path) override;
    HRESULT SetVariable(BSTR name, BSTR value) override;
    HRESULT GetVariable(BSTR name, BSTR* value) override;
    HRESULT Play() override;
    HRESULT Stop() override;
    HRESULT get_Playing(VARIANT_BOOL* playing) override;
    HRESULT CurrentFrame(int32_t* frame) override;

    // IWindowlessView
    HRESULT SetObjectRect(const RECT& rect) override;
    HRESULT SetFrameChanged(std::function<void(const RECT&)> changed) override;
    HRESULT Draw(Surface& target) override;
    HRESULT QueryHitPoint(POINT point, BOOL* hit) override;

    // The movie's picture at the rectangle of the context: the background unless in
    // transparent mode, then the frame scaled as Scale says, inside the rectangle.
    void DrawMovie(CDC& dc, const RECT& rect) const;
    // Whether the point falls on the movie placed at the rectangle: anywhere inside it, or
    // in transparent mode only on a pixel of the frame that is not wholly transparent.
    bool HitsMovie(POINT point, const RECT& rect) const;

private:
    // Where the whole frame lands for an object at the rectangle.
    RECT FrameRect(const RECT& rect) const;
    // Sets the property to the value of the name (letter case aside); E_INVALIDARG for a
    // name not in the list.
    template <class Value, size_t N>
    HRESULT SetNamed(Value& property, std::string_view name, const std::pair<std::string_view, Value> (&names)[N],
                     const char* what);
    void OnFrameChanged();

    GifMovie m_movie;
    CMovieWnd m_wnd;
    Mode m_mode = Mode::Window;
    Scale m_scale = Scale::ShowAll;
    int32_t m_background = -1;
    std::string m_path;
    std::map<std::string, std::string> m_variables;
    RECT m_objectRect;
    std::function<void(const RECT&)> m_frameChanged;
};

} // namespace platform
