/*
 * Paints one avatar item in a child window and makes its picture player or movie control at the
 * first draw that needs it. Erasing and Repaint both lead to DrawBoard, which copies the table
 * background and lets DrawItem choose between animation and movie; both draw the shared board
 * content before placing the item. An animation advances in OnTimer, which then repaints the
 * board. A movie paints in a window of its own, which is only positioned here.
 */
#include "tablectl/CAvact_Board.h"

#include "platform/com/BSTR.h"
#include "platform/com/CComError.h"
#include "platform/com/ComActivation.h"
#include "platform/gfx/Graphics.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/ControlHost.h"

#include <cstring>
#include <string>

// Shared by all boards: the first gets 5000 and its movie 5001, the second board gets 5010.
UINT CAvact_Board::s_nNextCtrlId = 5000;
int16_t CAvact_Board::s_nPictureWidth = 120;
int16_t CAvact_Board::s_nPictureHeight = 160;

namespace {

// The item's picture file: at most its field's length, whatever the bytes hold.
std::string ItemFile(const CAvact_Adv_Item& item)
{
    return std::string(item.m_szFile, strnlen(item.m_szFile, sizeof(item.m_szFile)));
}

// The core of a picture shows this much of it.
constexpr int kCoreWidth = 90;
constexpr int kCoreHeight = 160;

} // namespace

CAvact_Board::CAvact_Board()
{
    // Kept for the board's whole life for the pass mark, and deleted in the destructor.
    m_hFont = CreateFont(16, 8, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, DEFAULT_PITCH, platform::gbk(u8"黑体"));
}

CAvact_Board::~CAvact_Board()
{
    // The player and the movie go before the window, since the player holds a pointer to it and
    // the movie is hosted in it.
    m_pAnimation.reset();
    DeleteObject(m_hFont);
    m_pFlash.Release();
    if (IsCreated()) DestroyWindow();
}

void CAvact_Board::Create(CWnd* parent)
{
    m_nCtrlId = s_nNextCtrlId;
    s_nNextCtrlId += 10;
    if (IsCreated()) return;
    // The window starts with an empty rectangle and gets its place from MoveTo. WS_CLIPCHILDREN
    // keeps the board's own drawing off the movie's window.
    CWnd::Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{}, parent, m_nCtrlId);
}

void CAvact_Board::SetBoardSize(int16_t width, int16_t height)
{
    // PictureRect reads these shared values at each call, so a change reaches existing boards at
    // their next draw.
    s_nPictureWidth = width;
    s_nPictureHeight = height;
}

void CAvact_Board::MoveTo(const RECT* rect)
{
    // A hidden board ignores the move, so it has to be shown first and placed afterwards.
    if (rect == nullptr || !IsWindowVisible()) return;
    SetWindowPos(nullptr, rect->left, rect->top, rect->Width(), rect->Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAvact_Board::Repaint()
{
    if (m_pItem == nullptr || !IsWindowVisible()) return;
    // A seat repaints its boards after the table was drawn; the picture is drawn again with
    // the rest, so that a repaint never leaves the board without its avatar.
    CClientDC dc(this);
    DrawBoard(dc);
}

RECT CAvact_Board::PictureRect() const
{
    RECT client;
    GetClientRect(&client);
    const int pw = s_nPictureWidth;
    // Centres the picture vertically. In a client area of 300 x 200 with a picture of 120 x 160,
    // y0 is 20 and the picture spans 20 to 180 downwards; across it spans 180 to 300 on the right
    // side, or 0 to 120 on the left.
    const int y0 = (client.bottom - s_nPictureHeight - client.top) / 2;
    if (m_nSide == kPictureRight) return RECT{client.right - pw - client.left, y0, client.right, client.bottom - y0};
    return RECT{0, y0, pw, client.bottom - y0};
}

void CAvact_Board::DrawBoard(CDC& dc)
{
    // The board's images are drawn with their alpha over the table under the board, never
    // over what the board showed before.
    if (m_pSeat != nullptr && GetParent() != nullptr) {
        // GetWindowRect answers in screen coordinates, so the rectangle is converted to the
        // parent's client coordinates before the seat copies that part of its background.
        RECT placed;
        GetWindowRect(&placed);
        GetParent()->ScreenToClient(&placed);
        m_pSeat->BlitBackground(dc, placed);
    }
    DrawItem(dc);
}

void CAvact_Board::DrawContent(CDC& dc)
{
    if (m_pSeat == nullptr) return;
    RECT client;
    GetClientRect(&client);
    Gdiplus::Graphics graphics(dc);
    // A picture at the right takes the left board image, and a picture at the left the right one.
    // Any side other than kPictureRight, the initial 0 included, counts as left here and in
    // PictureRect.
    const Gdiplus::Image* background =
        m_nSide == kPictureRight ? m_pSeat->BoardLeftImage() : m_pSeat->BoardRightImage();
    if (background != nullptr) graphics.DrawImage(background, 0, 0, client.Width(), client.Height());

    const Gdiplus::Image* hand = m_pSeat->HandImage();
    if (m_pSeat->StartSign() && hand != nullptr) {
        // The hand stands beside the picture area: at the board's left edge when the picture is on
        // the right, else just past the picture's width. Its bottom meets the board's bottom.
        const int x = m_nSide == kPictureRight ? 0 : s_nPictureWidth;
        graphics.DrawImage(hand, x, client.Height() - hand->GetHeight());
    }

    if (!m_pSeat->Passed()) return;
    const RECT board = m_pSeat->BoardRect();
    const RECT mark = m_pSeat->PassMarkRect();
    // Subtracting the board's origin turns the mark's position into board coordinates. With the
    // board at left 100 and the mark from 240 to 270, the text runs from 142 to 170; with the
    // picture on the right it runs from 2 to 32 instead.
    RECT text{m_nSide == kPictureRight ? 2 : mark.left - board.left + 2, mark.top - board.top,
              m_nSide == kPictureRight ? mark.Width() + 2 : mark.right - board.left, mark.bottom - board.top};
    const HFONT old = dc.SelectObject(m_hFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(254, 255, 1));
    dc.DrawText(platform::gbk(u8"过"), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old font goes back so that m_hFont is not still selected in a device context when the
    // destructor deletes it.
    dc.SelectObject(old);
}

void CAvact_Board::DrawItem(CDC& dc)
{
    if (m_pItem == nullptr || !IsWindowVisible()) return;
    // Only the value 1 means an animated picture; every other value is drawn as a movie.
    if (m_pItem->m_nAnimated == 1) {
        DrawAnimation(dc);
    } else {
        DrawFlashItem(dc);
    }
}

void CAvact_Board::DrawAnimation(CDC& dc)
{
    if (!m_pAnimation && m_pItem != nullptr) {
        m_pAnimation = std::make_unique<CAnimationImage>();
        // If the load fails the player stays but is empty: its render calls draw nothing, and
        // later draws do not try the file again.
        m_pAnimation->Load(ItemFile(*m_pItem).c_str());
        m_pAnimation->SetTimerId(TIMER_AVACT_ANIMATION);
        m_pAnimation->SetHwnd(this);
        // This first call selects frame 0 and starts the timer, so it must follow the load and
        // both setters.
        m_pAnimation->OnTimer();
    }
    DrawContent(dc);
    if (!m_pAnimation || m_pItem == nullptr) return;
    const RECT picture = PictureRect();
    const auto& core = m_pItem->m_rcCore;
    // The core's right and bottom only tell whether there is a core; the size taken is fixed. A
    // core of {10, 0, 50, 50} gives the source 10, 0 to 100, 160.
    if (core[2] - core[0] != 0 && core[3] - core[1] != 0) {
        const RECT source{core[0], core[1], core[0] + kCoreWidth, core[1] + kCoreHeight};
        m_pAnimation->RenderPart(&dc, &picture, &source);
    } else {
        m_pAnimation->Render(&dc, picture);
    }
}

void CAvact_Board::DrawFlashItem(CDC& dc)
{
    // The failure flag keeps a movie that raised an error from being started again at every paint.
    if (!m_pFlash && !m_bFlashFailed && m_pItem != nullptr) {
        CLSID clsid{};
        if (SUCCEEDED(CLSIDFromProgID(kShockwaveFlashName, &clsid))) {
            HostedControl<IShockwaveFlash> movie = CreateControl<IShockwaveFlash>(clsid, this, RECT{}, m_nCtrlId + 1);
            m_pFlash = movie.pControl;
            m_pFlashWnd = movie.pWnd;
        }
        // A movie that cannot be started leaves only this item undrawn: the board still
        // paints, and nothing escapes the erase of the window.
        try {
            ComCall(m_pFlash, &IShockwaveFlash::put_Movie, CComBSTR(ItemFile(*m_pItem)));
            ComCall(m_pFlash, &IShockwaveFlash::Play);
        } catch (const CComError& e) {
            platform::Diag("avatar board %u: the movie %s cannot be played: %s", m_nCtrlId, ItemFile(*m_pItem).c_str(),
                           e.what());
            m_bFlashFailed = true;
            if (m_pFlashWnd != nullptr) m_pFlashWnd->ShowWindow(SW_HIDE);
        }
    }
    DrawContent(dc);
    if (m_pFlashWnd != nullptr && !m_bFlashFailed) {
        const RECT picture = PictureRect();
        // The control was made with an empty rectangle, and its window is put on the picture area
        // at each draw.
        m_pFlashWnd->SetWindowPos(nullptr, picture.left, picture.top, picture.Width(), picture.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CAvact_Board::OnEraseBkgnd(CDC* dc)
{
    if (dc != nullptr) DrawBoard(*dc);
    // TRUE tells the system that the background is done, so it does not fill it over the drawing.
    return TRUE;
}

void CAvact_Board::OnTimer(UINT_PTR id)
{
    if (id != TIMER_AVACT_ANIMATION) return;
    if (!m_pAnimation) {
        KillTimer(TIMER_AVACT_ANIMATION);
        return;
    }
    // The player selects the frame and sets the timer for that frame's delay; Repaint then shows
    // it.
    m_pAnimation->OnTimer();
    Repaint();
}

void CAvact_Board::OnSize(UINT /*type*/, int cx, int cy)
{
    // The movie fills the board until its first draw puts it on the picture area.
    if (m_pFlashWnd == nullptr) return;
    // This happens at each resize, even after the movie was placed; the next draw of a playing
    // movie puts it back on the picture area.
    m_pFlashWnd->MoveWindow(0, 0, cx, cy);
    m_pFlashWnd->Invalidate();
}
