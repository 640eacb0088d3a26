#pragma once
// One seat of the card table: its clock, the cards it played in the current trick, its start
// sign and its person. The drawing of a seat comes with the table's painting.

#include "common/TableHandles.h"
#include "tablectl/hand/CPokeHand.h"

#include <cstdint>
#include <memory>

class CPokeTable;

class CLocation {
public:
    CLocation(CPokeTable& table, int16_t seatIndex);
    virtual ~CLocation() = default;
    CLocation(const CLocation&) = delete;
    CLocation& operator=(const CLocation&) = delete;

    void SetStartSign(bool on) { m_bStartSign = on ? 1 : 0; }
    bool StartSign() const { return m_bStartSign != 0; }
    // Another seat's clock counts up from 0 on the seat's timer.
    void StartClock();
    // Without keepCards the played cards go as well.
    void StopClock(bool keepCards);

    int16_t SeatIndex() const { return m_nSeatIndex; }
    CPokeHand& SentPoke() { return *m_pSentPoke; }
    const CPokeHand& SentPoke() const { return *m_pSentPoke; }
    int16_t Countdown() const { return m_nCountdown; }
    void SetCountdown(int16_t value) { m_nCountdown = value; }

    const TablePerson* Person() const { return m_pPerson; }
    void SetPerson(const TablePerson* person) { m_pPerson = person; }
    const TablePerson* OtherPerson() const { return m_pOtherPerson; }
    void SetOtherPerson(const TablePerson* person) { m_pOtherPerson = person; }

private:
    CPokeTable& m_table;
    int16_t m_nSeatIndex = 0;
    std::unique_ptr<CPokeHand> m_pSentPoke = std::make_unique<CPokeHand>();
    int16_t m_nCountdown = 0;
    int32_t m_bStartSign = 0;
    const TablePerson* m_pPerson = nullptr;
    const TablePerson* m_pOtherPerson = nullptr;
};
