/*
 * Converts the session record and hands its values to the play table before the avatars are set
 * up.
 */
#include "protocol/CSessionStartMessage_FromServer.h"

#include "protocol/ByteOrder.h"
#include "protocol/IAvact_Manager.h"
#include "protocol/IQorbPokePlayTable.h"

void CSessionStartMessage_FromServer::NetToHost()
{
    NetToHostFields(m_nUnused1, m_nUnused2, m_nSessionValue, m_nUnused3, m_nSendSequence, m_nUnused4,
                    m_nRecvSequence);
}

void CSessionStartMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    playTable.StoreSessionValues(*this);
    IAvact_Manager& catalogue = playTable.GetAvactManager();
    // Default entries come first, so that the seat assignment can already use them.
    catalogue.AddDefaultAvatars();
    catalogue.AssignSeatAvatars();
}
