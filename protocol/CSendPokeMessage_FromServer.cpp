/*
 * Applies one play or pass from the server to the table. NetToHost must run first, because it also
 * bounds the count that DealWithMessage hands on with the fixed card string. The handler takes one
 * of three paths, by trick end and card count, and then compares the hand counts if the play was
 * my own.
 */
#include "protocol/CSendPokeMessage_FromServer.h"

#include "platform/sys/Diagnostics.h"
#include "protocol/ByteOrder.h"
#include "protocol/IArithmeticOperations.h"
#include "protocol/ITableOperations.h"
#include "protocol/IZarnelPlayTable.h"
#include "protocol/PlayTableTimers.h"

void CSendPokeMessage_FromServer::NetToHost()
{
    NetToHostFields(m_nSeat, m_nCount, m_nNextSeat, m_nTrickEnd, m_nPassLight, m_nLeftNum);
    // The clamp needs host order: a count of 20 becomes 16, and -1 becomes 0.
    m_nCount = ClampCardCount(m_nCount);
}

void CSendPokeMessage_FromServer::DealWithMessage(IZarnelPlayTable& playTable) const
{
    ITableOperations& table = playTable.GetTableOperations();
    const int16_t nLoc = playTable.GetLocFromSeatNo(m_nSeat);
    const bool bPlayer = playTable.IsPlayer();
    // A watcher has no turn, even if its seat number equals the next seat.
    const bool bMyTurn = bPlayer && m_nNextSeat == playTable.GetMySeat();

    // A pass that ends the trick brings no cards to show, so this path sets no timer.
    if (m_nTrickEnd == 1 && m_nCount <= 0) {
        playTable.StartPendingTrick(m_nNextSeat);
    } else if (m_nTrickEnd == 1) {
        platform::Diag("CSendPokeMessage_FromServer::DealWithMessage loc=%d,leftnum=%d", nLoc, m_nLeftNum);
        table.SetDealNum(nLoc, m_nLeftNum);
        playTable.OnCardsPlayed(m_nSeat, m_nSeat, m_nNextSeat, m_nCount, m_cards);
        if (bMyTurn) {
            playTable.LightSend(0);
            playTable.LightGuoPai(0);
        }
        // The finished trick stays on the table for a second before the next seat leads.
        playTable.SetPendingSeat(m_nNextSeat);
        playTable.SetTableTimer(kTimerPendingTrick, kPendingTrickElapse);
    } else {
        table.SetDealNum(nLoc, m_nLeftNum);
        playTable.OnCardsPlayed(m_nSeat, m_nSeat, m_nNextSeat, m_nCount, m_cards);
        table.StartChoice(playTable.GetLocFromSeatNo(m_nNextSeat));
        if (bMyTurn) {
            playTable.LightSend(1);
            playTable.LightGuoPai(1);
        }
    }
    // Runs after the branches, so it overrides a pass light that my turn has just switched on.
    if (m_nPassLight != 0)
        playTable.LightGuoPai(0);

    if (!bPlayer || m_nSeat != playTable.GetMySeat())
        return;
    // My own play: the server's count of my cards must match both local hands, or the
    // hand is rebuilt after a new login.
    const int16_t nEngine = playTable.GetArithmeticOperations().GetHandNum();
    const int16_t nTable = table.GetHandNum();
    // With 5 from the server, 5 in the engine and 6 on the table, this fails and the reconnect
    // follows.
    if (nEngine == m_nLeftNum && nTable == m_nLeftNum)
        return;
    platform::Diag("%d,%d,m_nLeftNum=%d", nEngine, nTable, m_nLeftNum);
    playTable.CloseSocket();
    playTable.Connect();
}
