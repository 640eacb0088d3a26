#pragma once
// The card table that the control owns: the seats, the local hand, the buttons, the clocks,
// the score rows and every setting the host pushes. It keeps no rules; painting, the control's
// window and its timers read this state.

#include "common/SCORE_INFO.h"
#include "common/TableHandles.h"
#include "common/card.h"
#include "tablectl/CLocation.h"
#include "tablectl/hand/CPokeHand.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

constexpr uint32_t TIMER_START_TIMEOUT = 103;
constexpr uint32_t TIMER_ADV_URL = 210;
constexpr uint32_t TIMER_AVACT_CYCLE = 240;
constexpr uint32_t TIMER_SEAT_FLASH_HIDE = 250;

// What a send, pass or start button shows.
struct TableButton {
    bool visible = false;
    bool enabled = true;
};

class CPokeTable {
public:
    CPokeTable() = default;
    virtual ~CPokeTable() = default;
    CPokeTable(const CPokeTable&) = delete;
    CPokeTable& operator=(const CPokeTable&) = delete;

    virtual void CreateLocations(int16_t num, int16_t poketype) = 0;
    virtual void ShowPlayButtons() = 0;
    virtual void InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, COLORREF colour);
    virtual void StartOneTrick(int16_t loc) = 0;
    virtual void SetTrump(int16_t trump, int16_t sortwithcolor);
    virtual void SetLeftCards(int16_t loc, int16_t count, const card* cards) = 0;
    virtual void SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t issend) = 0;
    virtual void ClearAllHands() = 0;

    void HidePlayButtons();
    void ShowStartButton(bool show);
    void StartChoice(int16_t loc);
    void StopClock(int16_t loc);
    void StopAllClocks();
    void StartOneHand();
    void HideStartSigns();
    void SetTimerOut(uint32_t interval, int32_t count);
    void LightSend(int16_t issend);
    void LightGuoPai(int16_t isguo);
    void ClearAllSend();
    void SetMyCardBitmap(HBITMAP cardbit, HBITMAP back);
    void SetCardBitmap(HBITMAP face, HBITMAP back);
    void SetScoreRow(int16_t count, int16_t index, const SCORE_INFO& row);
    void ShowScoreList(bool show) { m_bScoreListShown = show; }

    // The timers of the table window, by id, with their intervals in milliseconds; setting an
    // id again replaces it.
    void SetTimer(uint32_t id, uint32_t elapse) { m_mapTimers[id] = elapse; }
    void KillTimer(uint32_t id) { m_mapTimers.erase(id); }
    std::optional<uint32_t> Timer(uint32_t id) const;

    bool ValidSeat(int16_t loc) const { return loc >= 0 && loc < static_cast<int>(m_vecLocation.size()); }
    CLocation& Seat(int16_t loc) { return *m_vecLocation[static_cast<size_t>(loc)]; }
    int16_t SeatCount() const { return m_nSeatCount; }
    CPokeHand& MyHand() { return *m_pMyHand; }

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
    int16_t m_nTrickNo = 0;
    int16_t m_nUpPass = 0;
    uint32_t m_nStartTimeout = 120000;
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
    HBITMAP m_hBkBitmap = nullptr;
    std::string m_strSkinDir;
    std::string m_strAdvUrl;
    TableButton m_btnSend;
    TableButton m_btnGuo;
    TableButton m_btnStart;
    std::array<HBITMAP, 5> m_hJiaoBitmaps{};
    std::vector<SCORE_INFO> m_vecScoreRows;
    bool m_bScoreListShown = false;
    std::array<HBITMAP, 3> m_hListBitmaps{};
    std::string m_strScoreListDir;

protected:
    std::vector<std::unique_ptr<CLocation>> m_vecLocation;

private:
    std::unique_ptr<CPokeHand> m_pMyHand = std::make_unique<CPokeHand>();
    std::map<uint32_t, uint32_t> m_mapTimers;
};
