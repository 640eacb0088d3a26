/*
 * Answers another player's request to leave with a packet that carries the player's choice. OnOK
 * and OnCancel send the answer first and then let the base close the box; a time-out takes the
 * OnCancel path. SendAnswer does nothing for a notice or without a play table.
 */
#include "shell/dialogs/CExitTimerDialog.h"

#include "protocol/TablePerson.h"
#include "platform/sys/Diagnostics.h"
#include "protocol/CLeaveAnswerMessage.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/PacketHeader.h"

CExitTimerDialog::CExitTimerDialog(IQorbPokePlayTable* pPlayTable, BOOL bNoticeOnly, uint32_t nRequesterId, CWnd* parent)
    : CTimerDialog(parent), m_pPlayTable(pPlayTable), m_bNoticeOnly(bNoticeOnly), m_nRequesterId(nRequesterId)
{
}

void CExitTimerDialog::OnOK()
{
    SendAnswer(0);
    CTimerDialog::OnOK();
}

void CExitTimerDialog::OnCancel()
{
    SendAnswer(1);
    CTimerDialog::OnCancel();
}

void CExitTimerDialog::SendAnswer(int16_t nAnswer)
{
    if (m_bNoticeOnly || !m_pPlayTable)
        return;
    // The asker is kept by id and looked up at answer time, since the person may have left while
    // the question was open.
    const TablePerson* pRequester = m_pPlayTable->FindPersonById(m_nRequesterId);
    const TablePerson* pMe = m_pPlayTable->GetMe();
    if (!pRequester || !pMe) {
        platform::Diag("leave answer: person %u is no longer at the table, nothing sent", m_nRequesterId);
        return;
    }
    CLeaveAnswerMessage message;
    message.m_nId = pMe->id;
    message.m_nSeat = pMe->seatno;
    message.m_nAskerId = pRequester->id;
    message.m_nAskerSeat = pRequester->seatno;
    message.m_nAnswer = nAnswer;
    m_pPlayTable->StartHeartbeat();
    CPacketBuffer buffer;
    PacketHeader header;
    const CPacketBuffer& packet = message.MakePacket(buffer, header);
    // The length sent is the message body plus the packet frame.
    if (packet.GetData())
        m_pPlayTable->SendPacket(packet.GetData(), CLeaveAnswerMessage::GetSize() + kPacketFrameSize);
}
