#include "platform/controls/CMovieWnd.h"

#include "platform/controls/CMovieControl.h"
#include "platform/sys/Diagnostics.h"

#include <exception>

namespace platform {

BOOL CMovieWnd::OnEraseBkgnd(CDC*)
{
    // The paint draws the background itself, or leaves the parent's pixels in transparent mode.
    return TRUE;
}

void CMovieWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    try {
        m_control.DrawMovie(dc, client);
    } catch (const std::exception& e) {
        Diag("movie: the frame cannot be drawn: %s", e.what());
    }
}

LRESULT CMovieWnd::OnNcHitTest(POINT screen)
{
    POINT client = screen;
    ScreenToClient(&client);
    RECT rect;
    GetClientRect(&rect);
    return m_control.HitsMovie(client, rect) ? HTCLIENT : HTTRANSPARENT;
}

} // namespace platform
