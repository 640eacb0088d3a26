/*
 * Ends the game after a failed start: a non-zero code goes to OnGameOver, while code 0 builds a
 * notice, with the person's names if the id is listed.
 */
#include "protocol/CStartFailedMessage_FromServer.h"

#include "protocol/TablePerson.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessageText.h"

void CStartFailedMessage_FromServer::NetToHost() { NetToHostFields(m_nUnused, m_nCode, m_nWho, m_nId); }

void CStartFailedMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    if (m_nCode != 0)
        return playTable.OnGameOver(m_nCode);

    const TablePerson* p = playTable.FindPersonById(m_nId);
    // m_nWho only picks the wording, quit for -1 and not connected for any other value; the person
    // comes from m_nId.
    const bool bQuit = m_nWho == -1;
    std::string text;
    if (p)
        text = FormatMessageText(platform::gbk(bQuit ? u8"%s(%s) 退出,结束游戏" : u8"%s(%s) 没连接上来,结束游戏").c_str(),
                                 p->nickname, p->username);
    else
        text = platform::gbk(bQuit ? u8"在启动过程中,某个用户退出,结束游戏" : u8"在一定时间内，某个用户没连接上来,结束游戏");
    playTable.SetLeaving();
    playTable.ShowMessageDialog(playTable.GetOwner(), text, true);
}
