#pragma once
// One avatar board of a seat: a child window of the table window on the seat's board
// rectangle that shows one avatar item (an animated picture or a movie) on a board
// background, with the seat's start sign and pass mark over it.

#include "common/CAvact_Adv_Item.h"
#include "platform/com/CComPtr.h"
#include "platform/controls/IShockwaveFlash.h"
#include "platform/gfx/Font.h"
#include "platform/ui/CWnd.h"
#include "tablectl/CAnimationImage.h"
#include "tablectl/IAvactSeat.h"

#include <cstdint>
#include <memory>

// The board's own frame timer for an animated picture.
constexpr UINT TIMER_AVACT_ANIMATION = 230;

class CAvact_Board : public CWnd {
public:
    // The sides: 1 the picture at the board's right (seat 3), 2 at its left (seats 0 to 2).
    static constexpr int16_t kPictureRight = 1;
    static constexpr int16_t kPictureLeft = 2;

    CAvact_Board();
    ~CAvact_Board() override;

    // Takes the next board id (ids go in steps of 10; the movie gets the board's id + 1) and
    // makes the window, visible and empty, when it has none yet.
    void Create(CWnd* parent);
    // The item stays the host's; a board that already made its picture or movie keeps it.
    void SetItem(const CAvact_Adv_Item* item) { m_pItem = item; }
    void SetOwnerSeat(IAvactSeat* seat) { m_pSeat = seat; }
    void SetSide(int16_t side) { m_nSide = side; }
    // The picture area inside every board.
    static void SetBoardSize(int16_t width, int16_t height);
    // Moves a visible board onto the rectangle (the table's client coordinates).
    void MoveTo(const RECT* rect);
    // Draws the whole board on its own window now, when it has an item and is visible.
    void Repaint();

    // The table under the board, then its item on the board background with the marks.
    void DrawBoard(CDC& dc);
    void DrawContent(CDC& dc);
    void DrawItem(CDC& dc);
    void DrawAnimation(CDC& dc);
    void DrawFlashItem(CDC& dc);

    const CAvact_Adv_Item* Item() const { return m_pItem; }
    UINT CtrlId() const { return m_nCtrlId; }
    // The board's picture area, in its client coordinates.
    RECT PictureRect() const;
    const CAnimationImage* Animation() const { return m_pAnimation.get(); }
    CWnd* FlashSite() const { return m_pFlashWnd; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDblClk(UINT, POINT) override {}

private:
    static UINT s_nNextCtrlId;
    static int16_t s_nPictureWidth;
    static int16_t s_nPictureHeight;

    const CAvact_Adv_Item* m_pItem = nullptr;
    int16_t m_nSide = 0;
    IAvactSeat* m_pSeat = nullptr;
    std::unique_ptr<CAnimationImage> m_pAnimation;
    CComPtr<IShockwaveFlash> m_pFlash;
    // The movie's window; it belongs to the movie control.
    CWnd* m_pFlashWnd = nullptr;
    // The movie could not be started: the item stays undrawn.
    bool m_bFlashFailed = false;
    UINT m_nCtrlId = 0;
    HFONT m_hFont = nullptr;
};
