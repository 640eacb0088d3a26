/*
 * Ties the shared chat code to this game's control, table skin and application-held persons.
 */
#include "shell/components/CGameChatImp.h"

#include "core/CTaveloApp.h"
#include "core/ControlIds.h"
#include "shell/skin/CTableShowElements.h"

BOOL CGameChatImp::CreateControl(CWnd* pParent)
{
    return HostControl(pParent, CLSID_GChat, IDC_CHAT);
}

CChatShowElements& CGameChatImp::GetShowElements()
{
    return GetTableShowElements().GetChatShowElements();
}

TablePerson* CGameChatImp::GetMe()
{
    return theApp.m_pMe;
}

// The desk is ignored; seat and status alone pick the person.
TablePerson* CGameChatImp::FindPlayer(int16_t /*nDesk*/, int16_t nSeat, int16_t nStatus)
{
    return theApp.FindPersonBySeat(nSeat, nStatus);
}
