#include "tablectl/COleContainerWnd.h"

#include "platform/com/ComActivation.h"
#include "platform/controls/IShockwaveFlash.h"
#include "platform/sys/Diagnostics.h"

#include <algorithm>
#include <vector>

namespace {

// The frame's alpha from a render on white and one on black: a pixel the frame covers
// wholly shows the same on both, one it leaves empty shows the two backgrounds.
uint32_t AlphaFromTwoRenders(uint32_t white, uint32_t black)
{
    using namespace platform;
    const auto diff = [](uint32_t w, uint32_t b) { return (w - b) & 0xFF; };
    const uint32_t sum = diff(RedOf(white), RedOf(black)) + diff(GreenOf(white), GreenOf(black)) +
                         diff(BlueOf(white), BlueOf(black));
    return 255 - sum / 3;
}

// The runs of pixels with an alpha of minAlpha or more, each a rectangle one row high.
std::vector<RECT> OpaqueRuns(std::span<const uint32_t> pixels, int width, int height, uint32_t minAlpha)
{
    std::vector<RECT> runs;
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return runs;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const int start = x;
            while (x < width && platform::AlphaOf(row[x]) >= minAlpha) ++x;
            if (x > start) runs.push_back(RECT{start, y, x, y + 1});
        }
    }
    return runs;
}

void DiagRegion(const std::vector<RECT>& runs)
{
    RECT bounds = runs.empty() ? RECT{} : runs.front();
    for (const RECT& r : runs) UnionRect(&bounds, &bounds, &r);
    platform::Diag("pData->rdh.nCount=%zu,(%d,%d,%d,%d)", runs.size(), bounds.left, bounds.top, bounds.right,
                   bounds.bottom);
}

} // namespace

template <class I>
COleContainerWnd<I>::~COleContainerWnd()
{
    // The control may live on (another holder of it): it must not call back into a window
    // that is gone.
    if (m_pView) m_pView->SetFrameChanged({});
    m_pView.Release();
    m_pControl.Release();
    FreeBackBuffers();
    if (IsCreated()) DestroyWindow();
}

template <class I>
BOOL COleContainerWnd<I>::Create(const CLSID& clsid, DWORD exStyle, DWORD style, CWnd* parent)
{
    m_bTransparent = (exStyle & WS_EX_LAYERED) != 0;
    m_bChild = (style & WS_CHILD) != 0;
    m_pOwnerWnd = parent;
    RECT rect;
    if (parent != nullptr) {
        if (m_bChild) parent->GetClientRect(&rect);
        else parent->GetWindowRect(&rect);
    }
    if (!CreateEx(exStyle, "MyOleControlWindow", style, rect, parent)) return FALSE;

    CComPtr<IUnknown> object;
    const HRESULT hr = CoCreateInstance(clsid, CLSCTX_INPROC_SERVER, object);
    if (FAILED(hr)) {
        if (hr == REGDB_E_CLASSNOTREG) OnErrorClassNotReg();
        return FALSE;
    }
    if (FAILED(object.QueryInterface(m_pControl))) return FALSE;
    // The windowless view stands for both the view object and the windowless in-place object.
    if (FAILED(object.QueryInterface(m_pView))) {
        m_pControl.Release();
        return FALSE;
    }
    RECT client;
    GetClientRect(&client);
    m_pView->SetObjectRect(client);
    m_pView->SetFrameChanged([this](const RECT& changed) { Draw(nullptr, &changed, FALSE); });
    return OnAfterCreate() ? TRUE : FALSE;
}

template <class I>
void COleContainerWnd<I>::Draw(CDC* dc, const RECT* update, BOOL erase)
{
    if (!IsWindowVisible() || !m_bShowing || !m_pView || m_bRendering) return;
    if (!m_bTransparent) {
        Redraw(dc, update, erase);
        return;
    }
    // What the control reports while its frame is drawn (a changed background colour, a
    // stop) starts no second draw inside this one.
    m_bRendering = true;
    EnsureBackBuffers();
    if (m_bFixTransparency) {
        RenderTwice(Backgrounds::Filled);
    } else {
        // The control writes the alpha values itself when it draws on a clear buffer.
        Black().Fill(0);
        m_pView->Draw(Black());
    }
    if (m_pfnUpdateLayeredWindow == nullptr) {
        ShowThroughRegion();
    } else {
        RECT window;
        GetWindowRect(&window);
        const POINT at{window.left, window.top};
        const SIZE size{window.Width(), window.Height()};
        const POINT source{0, 0};
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        m_pfnUpdateLayeredWindow(this, nullptr, &at, &size, &m_hdcBack, &source, 0, &blend, ULW_ALPHA);
    }
    m_bRendering = false;
}

template <class I>
void COleContainerWnd<I>::Redraw(CDC* /*dc*/, const RECT* /*update*/, BOOL /*erase*/)
{
    if (!IsWindowVisible() || !m_bShowing || !m_pView || m_bRendering) return;
    m_bRendering = true;
    EnsureBackBuffers();
    RenderTwice(Backgrounds::ByControl);
    ShowThroughRegion();
    m_bRendering = false;
}

template <class I>
void COleContainerWnd<I>::RenderTwice(Backgrounds backgrounds)
{
    // The frame on white and on black: the window's pixels take the alpha that the two
    // backgrounds reveal. A control that paints a background of its own paints the two
    // colours.
    if (backgrounds == Backgrounds::ByControl) {
        White().Fill(0);
        Black().Fill(0);
        m_pControl->put_BackgroundColor(0xFFFFFF);
        m_pView->Draw(White());
        m_pControl->put_BackgroundColor(0);
    } else {
        White().Fill(0xFFFFFFFF);
        Black().Fill(0);
        m_pView->Draw(White());
    }
    m_pView->Draw(Black());
    const auto white = White().Pixels();
    const auto black = Black().Pixels();
    for (size_t i = 0; i < black.size(); ++i) {
        const uint32_t a = AlphaFromTwoRenders(white[i], black[i]);
        // On black the colours are already multiplied by the alpha; a channel above the alpha
        // (rounding) would not be a valid premultiplied pixel.
        const auto c = [a](uint32_t v) { return std::min(v, a); };
        black[i] = platform::PackArgb(a, c(platform::RedOf(black[i])), c(platform::GreenOf(black[i])),
                                      c(platform::BlueOf(black[i])));
    }
}

template <class I>
void COleContainerWnd<I>::ShowThroughRegion()
{
    RECT client;
    GetClientRect(&client);
    const platform::Region region = Alpha2Region(Black().Pixels(), client.Width(), client.Height());
    // Shaping repaints the window, and a repaint shapes it again: only a new shape is set.
    if (WindowRgn() != region) SetWindowRgn(&region, TRUE);
    CClientDC dc(this);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &m_hdcBack, 0, 0, SRCCOPY);
}

template <class I>
platform::Region COleContainerWnd<I>::Alpha2Region(std::span<const uint32_t> pixels, int width, int height)
{
    const std::vector<RECT> runs = OpaqueRuns(pixels, width, height, kRegionAlpha);
    DiagRegion(runs);
    if (runs.empty()) {
        // Nothing of the movie shows any more: the window disappears until the next showing.
        if (m_pControl) m_pControl->Stop();
        platform::Diag("pData->rdh.nCount==0 && !iscontinue ");
    }
    return platform::Region::FromRects(runs);
}

template <class I>
std::optional<platform::Region> COleContainerWnd<I>::Alpha2Region_STRICT(std::span<const uint32_t> pixels, int width,
                                                                         int height)
{
    platform::Diag("Alpha2Region_STRICT");
    const std::vector<RECT> runs = OpaqueRuns(pixels, width, height, kRegionAlpha);
    if (runs.empty()) return std::nullopt;
    DiagRegion(runs);
    return platform::Region::FromRects(runs);
}

template <class I>
BOOL COleContainerWnd<I>::isEmpty()
{
    platform::Diag("isEmpty()");
    if (!m_pView || m_bRendering) return TRUE;
    m_bRendering = true;
    EnsureBackBuffers();
    // A transparent movie paints no background of its own: the buffers carry the two colours.
    RenderTwice(m_bTransparent ? Backgrounds::Filled : Backgrounds::ByControl);
    m_bRendering = false;
    RECT client;
    GetClientRect(&client);
    const bool empty = !Alpha2Region_STRICT(Black().Pixels(), client.Width(), client.Height());
    platform::Diag(empty ? "empty=tRUE" : "empty=FALSE");
    return empty ? TRUE : FALSE;
}

template <class I>
void COleContainerWnd<I>::Hide()
{
    m_bShowing = false;
    ShowWindow(SW_HIDE);
}

template <class I>
void COleContainerWnd<I>::PlaceOver(const RECT& ownerClient)
{
    RECT screen = ownerClient;
    if (m_pOwnerWnd != nullptr && !m_bChild) m_pOwnerWnd->ClientToScreen(&screen);
    SetWindowPos(nullptr, screen.left, screen.top, screen.Width(), screen.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class I>
void COleContainerWnd<I>::EnsureBackBuffers()
{
    RECT window;
    GetWindowRect(&window);
    if (m_hbmBack != nullptr && window == m_rcBounds) return;
    FreeBackBuffers();
    const int w = std::max(window.Width(), 1);
    const int h = std::max(window.Height(), 1);
    m_hbmBack = platform::CreateBitmapFromSurface(platform::Surface(w, h));
    m_hbmBackWhite = platform::CreateBitmapFromSurface(platform::Surface(w, h));
    m_hdcBack.CreateCompatibleDC(nullptr);
    m_hdcBack.SelectObject(m_hbmBack);
    m_hdcBackWhite.CreateCompatibleDC(nullptr);
    m_hdcBackWhite.SelectObject(m_hbmBackWhite);
    m_rcBounds = window;
}

template <class I>
void COleContainerWnd<I>::FreeBackBuffers()
{
    if (m_hbmBack == nullptr) return;
    m_hdcBack.SelectObject(HBITMAP{});
    m_hdcBackWhite.SelectObject(HBITMAP{});
    DeleteObject(m_hbmBack);
    DeleteObject(m_hbmBackWhite);
    m_hbmBack = nullptr;
    m_hbmBackWhite = nullptr;
}

template <class I>
LRESULT COleContainerWnd<I>::OnNcHitTest(POINT screen)
{
    if (!m_pView) return CWnd::OnNcHitTest(screen);
    POINT client = screen;
    ScreenToClient(&client);
    BOOL hit = FALSE;
    if (m_pView->QueryHitPoint(client, &hit) != S_OK) return CWnd::OnNcHitTest(screen);
    return hit ? HTCLIENT : HTTRANSPARENT;
}

template <class I>
void COleContainerWnd<I>::OnPaint()
{
    CPaintDC dc(this);
    if (m_bTransparent) return;
    const RECT update = GetUpdateRect();
    Draw(&dc, &update, FALSE);
}

template <class I>
void COleContainerWnd<I>::OnSize(UINT /*type*/, int cx, int cy)
{
    if (m_pView) m_pView->SetObjectRect(RECT{0, 0, cx, cy});
}

template class COleContainerWnd<IShockwaveFlash>;
