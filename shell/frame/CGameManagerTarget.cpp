/*
 * Passes the table window's events and commands to the component that handles them. Most go to the
 * play table or to objects reached through it, the person menu goes to the person list, and chat
 * goes to the chat component. Nothing is stored here: each call asks the manager for the component
 * again and hands the arguments on unchanged. Two operations have no receiver and only write a
 * diagnostic line.
 */
#include "shell/frame/CGameManagerTarget.h"

#include "platform/com/CComError.h"
#include "platform/sys/Diagnostics.h"

// The name is printed with %s, so it must be a zero-terminated string. The caller gets no sign
// that nothing was done.
void CGameManagerTarget::NotOffered(const char* what)
{
    platform::Diag("table window: %s is not offered by the room components", what);
}

void CGameManagerTarget::OnSocketData(CWnd* pOwner, std::span<const uint8_t> data)
{
    // The span only refers to the caller's bytes and is not copied here, so they must stay valid
    // during the call.
    m_manager.GetPlayTable().OnSocketData(pOwner, data);
}

void CGameManagerTarget::OnSocketConnect(CWnd* pOwner, int16_t nResult)
{
    m_manager.GetPlayTable().OnSocketConnect(pOwner, nResult);
}

void CGameManagerTarget::CheckAndSendCards(int16_t nCount, const card* pCards)
{
    // The count and the array are not checked here, so the caller must keep them in agreement.
    m_manager.GetPlayTable().CheckAndSendCards(nCount, pCards);
}

void CGameManagerTarget::OnTimeOut(int16_t nLoc)
{
    m_manager.GetPlayTable().OnTimeOut(nLoc);
}

void CGameManagerTarget::RequestDeal()
{
    m_manager.GetPlayTable().RequestDeal();
}

void CGameManagerTarget::SendPass()
{
    m_manager.GetPlayTable().SendPass();
}

void CGameManagerTarget::ShowNextTrick()
{
    m_manager.GetPlayTable().ShowNextTrick();
}

void CGameManagerTarget::SaveReview()
{
    m_manager.GetPlayTable().SaveReview();
}

void CGameManagerTarget::ReviewStepBack()
{
    m_manager.GetPlayTable().ReviewStepBack();
}

void CGameManagerTarget::ReviewStepForward()
{
    m_manager.GetPlayTable().ReviewStepForward();
}

void CGameManagerTarget::OnPause(int16_t /*nFlag1*/, int16_t /*nFlag2*/)
{
    NotOffered("OnPause");
}

void CGameManagerTarget::StartAutoReview()
{
    m_manager.GetPlayTable().StartAutoReview();
}

void CGameManagerTarget::PlayFlash(int16_t nSendLoc, int16_t nRecvLoc, CActionItem* pItem)
{
    // The animation runs in the card-table control, not in the play table itself. The control can
    // be absent, so it is tested before the call; without it the animation is dropped and a line
    // is logged.
    ITable* pTable = m_manager.GetPlayTable().GetTable();
    if (!pTable) {
        platform::Diag("table window: no card-table control for PlayFlash");
        return;
    }
    // The cast gives the last argument the type const char*; a bare nullptr would have a type of
    // its own.
    ComCall(pTable, &ITable::PlayFlash, nSendLoc, nRecvLoc, pItem, static_cast<const char*>(nullptr));
}

void CGameManagerTarget::OnStartNewHand(int16_t nFirstLoc)
{
    m_manager.GetPlayTable().OnStartNewHand(nFirstLoc);
}

void CGameManagerTarget::OnExitOneHand()
{
    NotOffered("OnExitOneHand");
}

void CGameManagerTarget::OnStartNewTrick(int16_t nLoc)
{
    m_manager.GetPlayTable().OnStartNewTrick(nLoc);
}

void CGameManagerTarget::LightSend(int16_t nFlag)
{
    m_manager.GetPlayTable().LightSend(nFlag);
}

void CGameManagerTarget::LightGuoPai(int16_t nFlag)
{
    m_manager.GetPlayTable().LightGuoPai(nFlag);
}

void CGameManagerTarget::PlaySound(const char* name)
{
    m_manager.GetPlayTable().PlaySound(name);
}

void CGameManagerTarget::OnPersonMenu(TablePerson* pPerson)
{
    m_manager.GetPersonList().OnPersonMenu(pPerson);
}

void CGameManagerTarget::SetSelectedPerson(const TablePerson* pPerson)
{
    // The selection is held by the play table's action manager, so it is set there and not in the
    // person list.
    m_manager.GetPlayTable().GetActionManager().SetSelectedPerson(pPerson);
}

void CGameManagerTarget::ShowActionPicker(CWnd* pOwner)
{
    // The picker belongs to the play table's dialogs, which keep one for the whole game.
    m_manager.GetPlayTable().Dialogs().ShowActionPicker(pOwner);
}

void CGameManagerTarget::SetChatTarget(std::string_view nickname)
{
    m_manager.GetChat().SetChatTarget(nickname);
}

void CGameManagerTarget::OnChatEvent2()
{
    m_manager.GetChat().OnChatEvent2();
}

void CGameManagerTarget::OnChatEvent3()
{
    m_manager.GetChat().OnChatEvent3();
}

void CGameManagerTarget::SendPhrase(const ChatLineFormat& format, int32_t nSecond, std::string_view key)
{
    m_manager.GetChat().SendPhrase(format, nSecond, key);
}

void CGameManagerTarget::ExportChatLog()
{
    m_manager.GetChat().ExportChatLog();
}

bool CGameManagerTarget::IsChatForbidden()
{
    // Without an own person at the table the answer is false, so chat counts as allowed until a
    // person says otherwise.
    const TablePerson* pMe = m_manager.GetPlayTable().GetMe();
    return pMe && pMe->IsChatForbidden();
}

bool CGameManagerTarget::IsGameStarted()
{
    return m_manager.GetPlayTable().IsGameStarted();
}

void CGameManagerTarget::StartHeartbeat()
{
    m_manager.GetPlayTable().StartHeartbeat();
}

void CGameManagerTarget::SendChat(const ChatLineFormat& format, int32_t nSecond, std::string_view text)
{
    m_manager.GetChat().SendChat(format, nSecond, text);
}

void CGameManagerTarget::SendChatOnStart(const ChatLineFormat& format, int32_t nSecond, std::string_view text)
{
    m_manager.GetChat().SendChatOnStart(format, nSecond, text);
}

void CGameManagerTarget::ShowTimedNotice(std::string_view text, uint32_t nTimeOutMs)
{
    // CSkinPlayTableDialogs runs this notice modally, so the call returns only when the notice has
    // closed, by default through its time-out.
    m_manager.GetPlayTable().Dialogs().ShowTimedNotice(text, nTimeOutMs);
}
