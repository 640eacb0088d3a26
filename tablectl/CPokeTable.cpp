#include "tablectl/CPokeTable.h"

#include <algorithm>
#include <cstring>

void CPokeTable::InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t /*size*/, COLORREF colour)
{
    m_nXInter = xinter;
    m_nYInter = yinter;
    m_nRaise = high;
    m_clrBack = colour;
    const int32_t faceWidth = m_nCardWidth * 13;
    const int32_t faceHeight = m_nCardHeight * 5;
    m_pMyHand->CreatePoke(2, xinter, yinter, high, 0, 0, colour, faceWidth, faceHeight);
    // Played cards never stand out.
    for (auto& seat : m_vecLocation) seat->SentPoke().CreatePoke(2, xinter, yinter, 0, 0, 0, colour, faceWidth, faceHeight);
}

void CPokeTable::SetTrump(int16_t trump, int16_t sortwithcolor)
{
    m_nTrump = trump;
    m_pMyHand->SetTrump(static_cast<uint16_t>(trump), static_cast<uint16_t>(sortwithcolor));
    for (auto& seat : m_vecLocation) seat->SentPoke().SetTrump(static_cast<uint16_t>(trump), static_cast<uint16_t>(sortwithcolor));
}

void CPokeTable::HidePlayButtons()
{
    m_btnSend.visible = false;
    m_btnGuo.visible = false;
}

void CPokeTable::ShowStartButton(bool show)
{
    if (!show || !m_bPlaying) {
        m_btnStart.visible = false;
        return;
    }
    m_btnStart.visible = true;
    m_btnSend.enabled = false;
    m_btnGuo.enabled = false;
    SetTimer(TIMER_START_TIMEOUT, m_nStartTimeout);
}

void CPokeTable::StartChoice(int16_t loc)
{
    if (!ValidSeat(loc)) {
        StopAllClocks();
        return;
    }
    if (loc != 0) {
        Seat(loc).StartClock();
        return;
    }
    if (m_bAutoSend) {
        m_btnSend.enabled = false;
        Seat(0).SetCountdown(1);
        SetTimer(0, m_nTimerInterval);
        return;
    }
    int16_t count = static_cast<int16_t>(m_nTimerCount);
    if (m_bTimedOut) {
        // After a time-out in this hand the next turn gets half the time, at least 6 seconds.
        m_nSavedCount = m_nSavedCount > 12 ? static_cast<int16_t>(m_nSavedCount / 2) : int16_t{6};
        count = m_nSavedCount;
    }
    Seat(0).SetCountdown(count);
    m_bMyTurn = 1;
    SetTimer(0, m_nTimerInterval);
}

void CPokeTable::StopClock(int16_t loc)
{
    if (!ValidSeat(loc)) return;
    if (loc == 0) m_bMyTurn = 0;
    KillTimer(static_cast<uint32_t>(loc));
}

void CPokeTable::StopAllClocks()
{
    m_bMyTurn = 0;
    for (auto& seat : m_vecLocation) KillTimer(static_cast<uint32_t>(seat->SeatIndex()));
}

void CPokeTable::StartOneHand()
{
    m_nTrickNo = 0;
    HideStartSigns();
    m_bTimedOut = 0;
    m_nSavedCount = static_cast<int16_t>(m_nTimerCount);
}

void CPokeTable::HideStartSigns()
{
    for (auto& seat : m_vecLocation) seat->SetStartSign(false);
}

void CPokeTable::SetTimerOut(uint32_t interval, int32_t count)
{
    m_nTimerInterval = interval;
    m_nTimerCount = count;
    m_nSavedCount = static_cast<int16_t>(count);
}

void CPokeTable::LightSend(int16_t issend)
{
    if (!m_bPlaying) return;
    const bool on = issend == 1;
    m_btnSend.enabled = on;
    m_bMyTurn = on ? 1 : 0;
    m_bSendLocked = on ? 0 : 1;
}

void CPokeTable::LightGuoPai(int16_t isguo)
{
    if (m_bPlaying) m_btnGuo.enabled = isguo == 1;
}

void CPokeTable::ClearAllSend()
{
    StartChoice(-1);
    for (auto& seat : m_vecLocation) seat->SentPoke().Clear();
}

void CPokeTable::SetMyCardBitmap(HBITMAP cardbit, HBITMAP back)
{
    m_hMyCardFace = cardbit;
    m_hMyCardBack = back;
}

void CPokeTable::SetCardBitmap(HBITMAP face, HBITMAP back)
{
    m_hCardFace = face;
    m_hCardBack = back;
}

void CPokeTable::SetScoreRow(int16_t count, int16_t index, const SCORE_INFO& row)
{
    // The first call fixes the number of rows for good.
    if (m_vecScoreRows.empty() && count > 0) m_vecScoreRows.resize(static_cast<size_t>(count));
    if (index < 0 || index >= static_cast<int>(m_vecScoreRows.size())) return;
    SCORE_INFO& target = m_vecScoreRows[static_cast<size_t>(index)];
    target = SCORE_INFO{};
    std::memcpy(target.name, row.name, strnlen(row.name, sizeof(row.name) - 1));
    std::copy(std::begin(row.values), std::end(row.values), std::begin(target.values));
}

std::optional<uint32_t> CPokeTable::Timer(uint32_t id) const
{
    const auto it = m_mapTimers.find(id);
    if (it == m_mapTimers.end()) return std::nullopt;
    return it->second;
}
