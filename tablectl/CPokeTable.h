#pragma once
// The card table that the control owns and its painter: the seats, the local hand, the
// buttons, the clocks, the score list and every setting the host pushes, drawn on the
// control's window through a back buffer that every partial redraw restores from. It keeps
// no rules. Its timers are window timers of the table window.

#include "common/SCORE_INFO.h"
#include "common/TableHandles.h"
#include "common/card.h"
#include "platform/com/IPicture.h"
#include "platform/gfx/Image.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/ui/CWnd.h"
#include "tablectl/CLocation.h"
#include "tablectl/CControl_Buttons.h"
#include "tablectl/CTableList_Trans.h"
#include "tablectl/hand/CPokeHand.h"
#include "shell/widgets/CImageButton.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

constexpr uint32_t TIMER_START_TIMEOUT = 103;
constexpr uint32_t TIMER_ADV_URL = 210;
constexpr uint32_t TIMER_AVACT_CYCLE = 240;
constexpr uint32_t TIMER_SEAT_FLASH_HIDE = 250;

// Child-window ids on the table window.
constexpr UINT IDC_SEND = 106;
constexpr UINT IDC_GUO = 107;
constexpr UINT IDC_CONTROL_BUTTONS = 108;
constexpr UINT IDC_START = 112;
constexpr UINT IDC_SCORELIST = 259;

class CPokeTable {
public:
    // wnd is the table window: everything is drawn on it and every timer runs on it.
    explicit CPokeTable(CWnd& wnd);
    virtual ~CPokeTable();
    CPokeTable(const CPokeTable&) = delete;
    CPokeTable& operator=(const CPokeTable&) = delete;

    // -1 repaints the whole table, a seat location that seat.
    virtual void RedrawSeat(int16_t loc);
    virtual void StopClock(int16_t loc);
    virtual void StopAllClocks();
    virtual void CreateLocations(int16_t num, int16_t poketype) = 0;
    virtual void ShowPlayButtons();
    virtual void HidePlayButtons();
    virtual void DrawMyHand();
    virtual void CalcMyHandRect();
    virtual void DrawTable(CDC& dc);
    virtual void CalcButtonLayout();
    virtual void LayoutSeat(int16_t loc);
    virtual void PaintSeats(CDC& dc);
    virtual void RepaintSeats();
    virtual void PaintSeat(int16_t loc);
    virtual void MoveControls() {}
    virtual void SetMyCardBitmap(HBITMAP cardbit, HBITMAP back);
    virtual void StartChoice(int16_t loc);
    virtual void StartOneHand();
    virtual void SetupButtons();
    virtual void ShowStartButton(bool show);
    virtual void ResizeBackBuffer(const RECT& client);
    virtual void BuildBackBuffer(CDC& dc, const RECT& client);
    virtual void DrawCenterImage(CDC& dc, const RECT& rect);
    virtual void InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, COLORREF colour);
    virtual void StartOneTrick(int16_t loc);
    virtual void SetTimerOut(uint32_t interval, int32_t count);
    virtual void SetTrump(int16_t trump, int16_t sortwithcolor);
    virtual void LightSend(int16_t issend);
    virtual void LightGuoPai(int16_t isguo);
    virtual void SetLeftCards(int16_t loc, int16_t count, const card* cards);
    // TRUE when the local countdown has run out.
    virtual bool OnClockTimer(uint32_t id);
    // The selected cards of my hand in the order of selection, allocated with
    // CoTaskMemAlloc for the caller; null with nothing selected or while watching.
    virtual card* GetSelectedCards(int16_t* count);
    virtual void SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t issend);
    virtual void SetPicture(IPicture* picture);
    virtual void SetBkColor(COLORREF colour);
    virtual void SetCardBitmap(HBITMAP face, HBITMAP back);
    virtual void ClearAllHands();
    virtual void ClearAllSend();
    virtual void SetResourceInstance(HMODULE module) { m_hResource = module; }
    virtual void CreateScoreList();
    virtual void CalcScoreListRect();

    void DrawClock(int16_t loc);
    // Plays the WAVE resource of the module `times` times in a row, when sounds are on.
    void PlayWaveResource(HMODULE module, std::string_view name, int times);
    void SetScoreRow(int16_t count, int16_t index, const SCORE_INFO& row);
    void ShowScoreList(bool show);
    // The back buffer's pixels of the rectangle onto the context (at the same place, or
    // with their top-left at `to`), or onto the window.
    void BlitBackground(CDC& dc, const RECT& rect) { BlitBackground(dc, rect, {rect.left, rect.top}); }
    void BlitBackground(CDC& dc, const RECT& rect, POINT to);
    void RestoreBackground(const RECT& rect);
    // The six skin images from "<m_strSkinDir>\image".
    void LoadImages();
    void HideStartSigns();
    // The host's background bitmap: a pattern of it, here and in my hand, at the next build.
    void SetBkBitmap(HBITMAP bitmap);

    bool ValidSeat(int16_t loc) const { return loc >= 0 && loc < static_cast<int>(m_vecLocation.size()); }
    CLocation& Seat(int16_t loc) { return *m_vecLocation[static_cast<size_t>(loc)]; }
    int16_t SeatCount() const { return m_nSeatCount; }
    CPokeHand& MyHand() { return *m_pMyHand; }
    CWnd& Window() { return m_wnd; }
    HBITMAP BackBuffer() const { return m_hBackBuffer; }
    SIZE BackSize() const { return m_sizeBack; }
    HFONT NameFont() const { return m_hNameFont; }
    HFONT ClockFont() const { return m_hClockFont; }
    const Gdiplus::Image* ClockImage() const { return m_pImgClock.get(); }
    const Gdiplus::Image* BoardLeftImage() const { return m_pImgBoardLeft.get(); }
    const Gdiplus::Image* BoardRightImage() const { return m_pImgBoardRight.get(); }
    const Gdiplus::Image* HandImage() const { return m_pImgHand.get(); }
    // The magic action in the centre movie window, hidden by the control when timer 250 +
    // the seat count fires.
    void PlayCentreFlash(const CActionItem* item, const char* tip);
    // Null before the first magic action in the centre.
    CFlashWnd* CentreFlash() { return m_pCentreFlash.get(); }
    CImageButton& SendButton() { return m_btnSend; }
    CImageButton& GuoButton() { return m_btnGuo; }
    CImageButton& StartButton() { return m_btnStart; }
    CControl_Buttons& ControlButtons() { return m_controlButtons; }
    CTableList_Trans& ScoreList() { return m_scoreList; }

    int16_t m_nSeatCount = 4;
    COLORREF m_clrBack = 0;
    uint32_t m_nTimerInterval = 1000;
    int32_t m_nTimerCount = 30;
    int32_t m_bPokeInit = 0;
    HBITMAP m_hCardFace = nullptr;
    HBITMAP m_hCardBack = nullptr;
    HBITMAP m_hMyCardFace = nullptr;
    HBITMAP m_hMyCardBack = nullptr;
    int16_t m_nXInter = 15;
    int16_t m_nYInter = 15;
    int16_t m_nRaise = 25;
    int16_t m_nCardWidth = 0;
    int16_t m_nCardHeight = 0;
    SIZE m_sizeBackCard;
    int16_t m_nTrickNo = 0;
    int16_t m_nJiaoWidth = 0;
    int16_t m_nUpPass = 0;
    uint32_t m_nStartTimeout = 120000;
    int16_t m_nScreenHeight = 0;
    int16_t m_nScreenWidth = 0;
    int32_t m_bPlaying = 1;
    int32_t m_bReview = 0;
    int32_t m_bBkBitmap = 0;
    int32_t m_bSendLocked = 1;
    int32_t m_bAutoSend = 0;
    int32_t m_bSound = 1;
    int32_t m_bDirty = 0;
    int16_t m_nSavedCount = 0;
    int16_t m_nTrump = 0;
    int32_t m_bMyTurn = 0;
    int32_t m_bTimedOut = 0;
    int16_t m_nLeader = -1;
    HBITMAP m_hBkPicture = nullptr;
    HBITMAP m_hBkBitmap = nullptr;
    HBRUSH m_hBkBrush = nullptr;
    RECT m_rcButtonRow;
    RECT m_rcMyHand;
    RECT m_rcMyHandOld;
    RECT m_rcStart;
    RECT m_rcCtrlButtons;
    RECT m_rcScoreList;
    std::string m_strSkinDir;
    std::string m_strAdvUrl;
    std::array<HBITMAP, 5> m_hJiaoBitmaps{};

protected:
    // The neighbours whose played cards the erase of seat `loc`'s old area cut into.
    void RepairNeighbours(int16_t loc);
    // Every seat's played cards emptied and their areas restored.
    void ClearPlayedCards();
    // A memory context holding the back buffer, for the duration of a draw.
    std::unique_ptr<CDC> BufferDC(CDC& compatible);
    // The table window's dialog items taken over as the buttons with their skin pictures,
    // and as the control strip cut into `rows` cells with one tip each.
    void SetupButtons(int16_t rows, std::initializer_list<std::string_view> tips);

    CWnd& m_wnd;
    std::vector<std::unique_ptr<CLocation>> m_vecLocation;
    HMODULE m_hResource = nullptr;

private:
    // Replaces the background brush (the old one is deleted).
    void SetBkBrush(HBRUSH brush);
    // The back buffer built again where it has to be, and my hand drawn over it.
    void RebuildBackground();

    HFONT m_hNameFont = nullptr;
    HFONT m_hClockFont = nullptr;
    SIZE m_sizeBack;
    HBITMAP m_hBackBuffer = nullptr;
    std::unique_ptr<CPokeHand> m_pMyHand = std::make_unique<CPokeHand>();
    CImageButton m_btnSend;
    CImageButton m_btnGuo;
    CImageButton m_btnStart;
    CControl_Buttons m_controlButtons;
    CTableList_Trans m_scoreList;
    std::unique_ptr<Gdiplus::Image> m_pImgBoardLeft;
    std::unique_ptr<Gdiplus::Image> m_pImgBoardRight;
    std::unique_ptr<Gdiplus::Image> m_pImgBoard;
    std::unique_ptr<Gdiplus::Image> m_pImgClock;
    std::unique_ptr<Gdiplus::Image> m_pImgHand;
    std::unique_ptr<Gdiplus::Image> m_pImgCenter;
    std::unique_ptr<CFlashWnd> m_pCentreFlash;
};
