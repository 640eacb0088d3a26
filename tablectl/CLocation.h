#pragma once
// One seat of the card table as the table draws it: its clock, the cards it played in the
// current trick, its start sign, its person, its avatar boards and its movie window for magic
// actions. The game's seat lays the seat out and paints it; the steps every seat shares are
// here.

#include "common/TableHandles.h"
#include "common/card.h"
#include "common/CActionItem.h"
#include "platform/ui/CWnd.h"
#include "tablectl/CAvact_Boards.h"
#include "tablectl/CFlashWnd.h"
#include "tablectl/IAvactSeat.h"
#include "tablectl/hand/CPokeHand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPokeTable;

class CLocation : public IAvactSeat {
public:
    CLocation(CWnd& wnd, int16_t seatCount, int16_t seatIndex, CPokeTable& table);
    virtual ~CLocation();
    CLocation(const CLocation&) = delete;
    CLocation& operator=(const CLocation&) = delete;

    // The played cards: with cards (and a rectangle wider than 5 pixels) the old area is
    // restored and the cards drawn, otherwise only the old area is restored.
    virtual void Redraw(bool withCards);
    virtual void ShowTrick(int16_t index);
    // Setting the sign repaints the seat; clearing it does not.
    virtual void SetStartSign(bool on);
    // Seat 0 counts down from the table's count, the others up from 0.
    virtual void StartClock();
    // Without keepCards the played cards go as well.
    virtual void StopClock(bool keepCards);
    virtual void SetCardBitmaps(HBITMAP a, HBITMAP b);
    virtual void Paint(CDC& /*dc*/) {}
    virtual void RepaintSelf() {}
    virtual void Layout() {}
    // Keeps m_rcSent in m_rcSentOld, then computes m_rcSent from the played cards.
    virtual void CalcSentRect() { m_rcSentOld = m_rcSent; }
    virtual void FormatNameLines(std::string& /*line1*/, std::string& /*line2*/) {}

    // The height the text takes wrapped to `width` in the table's name font.
    int16_t MeasureText(int16_t width, const std::string& text);

    // IAvactSeat
    RECT BoardRect() const override { return m_rcBoard; }
    RECT PassMarkRect() const override { return m_rcPassMark; }
    bool StartSign() const override { return m_bStartSign != 0; }
    bool Passed() const override { return false; }
    const Gdiplus::Image* BoardLeftImage() const override;
    const Gdiplus::Image* BoardRightImage() const override;
    const Gdiplus::Image* HandImage() const override;
    void BlitBackground(CDC& dc, const RECT& table) override;

    // The seat's avatar boards, cycling on timer 240 + the seat location.
    CAvact_Boards& Boards() { return m_boards; }
    // The magic action in the seat's movie window over its board rectangle, hidden by the
    // control when timer 250 + the seat location fires.
    void PlaySeatFlash(const CActionItem* item, const char* tip);
    // Null before the first magic action of the seat.
    CFlashWnd* FlashWnd() { return m_pFlashWnd.get(); }

    int16_t SeatIndex() const { return m_nSeatIndex; }
    CPokeHand& SentPoke() { return *m_pSentPoke; }
    const CPokeHand& SentPoke() const { return *m_pSentPoke; }
    int16_t Countdown() const { return m_nCountdown; }
    void SetCountdown(int16_t value) { m_nCountdown = value; }
    const TablePerson* Person() const { return m_pPerson; }
    void SetPerson(const TablePerson* person) { m_pPerson = person; }
    const TablePerson* OtherPerson() const { return m_pOtherPerson; }
    void SetOtherPerson(const TablePerson* person) { m_pOtherPerson = person; }
    std::vector<std::vector<card>>& Tricks() { return m_vecTricks; }

    RECT m_rcClock;
    RECT m_rcSent;
    RECT m_rcSentOld;
    RECT m_rcUserName;
    RECT m_rcNickName;
    RECT m_rcUserNameOld;
    RECT m_rcPassMark;
    RECT m_rcBoard;
    int16_t m_nBoardHeight = 160;
    int16_t m_nBoardWidth = 120;
    int16_t m_nNameWidth = 120;

protected:
    CPokeTable& m_table;
    CWnd& m_wnd;
    int16_t m_nSeatCount = 0;
    int16_t m_nSeatIndex = 0;

private:
    CAvact_Boards m_boards;
    std::unique_ptr<CFlashWnd> m_pFlashWnd;
    std::unique_ptr<CPokeHand> m_pSentPoke = std::make_unique<CPokeHand>();
    int16_t m_nCountdown = 0;
    std::vector<std::vector<card>> m_vecTricks;
    int32_t m_bStartSign = 0;
    const TablePerson* m_pPerson = nullptr;
    const TablePerson* m_pOtherPerson = nullptr;
    std::unique_ptr<CDC> m_pMeasureDC;
};
