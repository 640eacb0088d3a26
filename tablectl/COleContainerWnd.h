#pragma once
// A borderless window that hosts a control without a window of its own: the control draws
// into the window's back buffers whenever its picture changes, and the window shows the
// frame with per-pixel alpha (a layered window) or shaped by a window region to the frame's
// opaque pixels. Clicks on the frame's empty parts fall through to what lies below.

#include "platform/com/CComPtr.h"
#include "platform/com/IWindowlessView.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Region.h"
#include "platform/ui/CWnd.h"

#include <optional>
#include <span>
#include <string>

// The system's layered-window update, as the owner finds it; null where there is none.
using PFN_UpdateLayeredWindow = BOOL (*)(HWND, CDC*, const POINT*, const SIZE*, const CDC*, const POINT*, COLORREF,
                                         const BLENDFUNCTION*, DWORD);

template <class I>
class COleContainerWnd : public CWnd {
public:
    // Frame pixels whose alpha is below this take no part in the window's region.
    static constexpr uint32_t kRegionAlpha = 5;

    COleContainerWnd() = default;
    ~COleContainerWnd() override;

    // Before Create: the layered-window update to use, or null for the window-region form.
    void SetUpdateLayeredWindow(PFN_UpdateLayeredWindow update) { m_pfnUpdateLayeredWindow = update; }
    // Creates the window over the parent (a popup over its screen rectangle, a child over its
    // client area) and the control in it; FALSE when the window, the control or one of its
    // interfaces cannot be had. exStyle WS_EX_LAYERED selects the transparent mode.
    virtual BOOL Create(const CLSID& clsid, DWORD exStyle, DWORD style, CWnd* parent);
    // Renders the current frame and shows it; nothing while hidden or without a control.
    virtual void Draw(CDC* dc, const RECT* update, BOOL erase);
    // The region of the frame's opaque pixels (rows of runs); an empty frame stops the movie.
    virtual platform::Region Alpha2Region(std::span<const uint32_t> pixels, int width, int height);
    // The same, but no region and no stop for a frame without an opaque pixel.
    virtual std::optional<platform::Region> Alpha2Region_STRICT(std::span<const uint32_t> pixels, int width,
                                                                int height);
    // Draw in the window-region form.
    virtual void Redraw(CDC* dc, const RECT* update, BOOL erase);
    virtual BOOL isEmpty();
    virtual void OnErrorClassNotReg() {}
    virtual bool OnAfterCreate() { return true; }

    // The owner hides the window between showings; a hidden window draws nothing while the
    // movie keeps running in the control.
    void Hide();
    bool IsShowing() const { return m_bShowing; }
    // Moves the window over a rectangle of its owner's client area (the popup itself lives in
    // screen coordinates), z-order unchanged.
    void PlaceOver(const RECT& ownerClient);

    I* Control() const { return m_pControl.get(); }
    bool IsTransparent() const { return m_bTransparent; }

protected:
    LRESULT OnNcHitTest(POINT screen) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

    CComPtr<I> m_pControl;
    CComPtr<IWindowlessView> m_pView;
    bool m_bTransparent = false;
    bool m_bFixTransparency = false;
    std::string m_strMovie;
    std::string m_strTip;
    bool m_bShowing = true;

private:
    // Makes the two back buffers anew when the window's screen rectangle changed.
    void EnsureBackBuffers();
    // Where the white and black under the two renders come from: the control's own background
    // (a movie that is not transparent) or the buffers filled before each render.
    enum class Backgrounds { ByControl, Filled };
    // Renders the frame on white and on black and takes the alpha from the difference.
    void RenderTwice(Backgrounds backgrounds);
    // Shapes the window to the black buffer's opaque pixels and copies the buffer into it.
    void ShowThroughRegion();
    void FreeBackBuffers();
    platform::Surface& Black() const { return *platform::BitmapSurface(m_hbmBack); }
    platform::Surface& White() const { return *platform::BitmapSurface(m_hbmBackWhite); }

    bool m_bChild = false;
    CWnd* m_pOwnerWnd = nullptr;
    CDC m_hdcBack;
    HBITMAP m_hbmBack = nullptr;
    CDC m_hdcBackWhite;
    HBITMAP m_hbmBackWhite = nullptr;
    RECT m_rcBounds;
    bool m_bRendering = false;
    PFN_UpdateLayeredWindow m_pfnUpdateLayeredWindow = nullptr;
};
