/*
 * Builds the game room's window and carries events from its controls to the code that acts on
 * them. CreateComponents sets up the game manager, creates the controls and connects the person
 * list, chat and card table to RouteEvent. That looks up the control and event in kRoutes, whose
 * handler unpacks the arguments and calls m_target or the window itself. The layout methods place
 * the same controls, and LoadSkinDll and ApplySkin exchange the skin library and push its values
 * to them. A component that cannot be created sets m_bCloseAtOnce while creation goes on, so later
 * steps must cope with a missing control.
 */
#include "shell/frame/CTableWnd.h"

#include "common/_IArithmeticEvents.h"
#include "common/_ITableEvents.h"
#include "core/CTaveloApp.h"
#include "core/ControlIds.h"
#include "core/VRoomImp.h"
#include "platform/com/CComError.h"
#include "platform/com/IDispatch.h"
#include "platform/controls/IBoard.h"
#include "platform/controls/IGChat.h"
#include "platform/controls/IGameSocket.h"
#include "platform/controls/IPersonList.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Registry.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Text.h"
#include "platform/ui/UrlOpener.h"
#include "shell/dialogs/CSkinPlayTableDialogs.h"
#include "shell/frame/ShellIds.h"

#include <cstdio>
#include <cstring>

int g_bBoardDialogShown = 0;

namespace {

// The longest text a chat event may hand over; the chat cuts the line shorter still.
constexpr size_t kChatEventTextMax = 4096;

// The client height of the last layout: the pane sizes stand while it does.
int g_nLastClientHeight = 0;

// The shop page's path on the platform's web host.
constexpr char kShopPath[] = "/qorbcom/show/";

// The kind must match exactly, nothing is converted. The flag is only ever cleared, never set, so
// a handler can read several arguments with one flag and test it once at the end.
int16_t ShortArg(const DISPPARAMS& params, UINT i, bool& ok)
{
    const VARIANT* v = DispArg(params, i);
    if (!v || v->vt != VT_I2) {
        ok = false;
        return 0;
    }
    return v->iVal;
}

int32_t LongArg(const DISPPARAMS& params, UINT i, bool& ok)
{
    const VARIANT* v = DispArg(params, i);
    if (!v || v->vt != VT_I4) {
        ok = false;
        return 0;
    }
    return v->lVal;
}

// Only the kind is checked: a null address of the right kind leaves ok true, and the caller
// decides whether null is acceptable.
void* PointerArg(const DISPPARAMS& params, UINT i, bool& ok)
{
    const VARIANT* v = DispArg(params, i);
    if (!v || v->vt != VT_PTR) {
        ok = false;
        return nullptr;
    }
    return v->byref;
}

// The chat control's format (copied out of the control's record), second value and text,
// for a typed line and a phrase alike.
bool ChatArgs(const DISPPARAMS& params, ChatLineFormat& format, int32_t& nSecond, const char*& text)
{
    bool ok = true;
    const void* pFormat = PointerArg(params, 0, ok);
    nSecond = LongArg(params, 1, ok);
    text = static_cast<const char*>(PointerArg(params, 2, ok));
    if (!ok || !pFormat || !text)
        return false;
    std::memcpy(&format, pFormat, sizeof format);
    // A face name that fills its whole field would have no zero, and later reads would run past
    // it.
    format.m_szFace[sizeof format.m_szFace - 1] = '\0';
    return true;
}

// A text handed over by address, up to its zero and within the bound.
std::string_view TextArg(const char* text, size_t nMax)
{
    // The view owns nothing and points into the sender's buffer, so a receiver that needs the text
    // after the event must copy it. Without a zero in the first nMax bytes the view is nMax long.
    return text ? std::string_view(text, strnlen(text, nMax)) : std::string_view();
}

// The platform's web host of the shop page: a setting; unset means no shop.
std::string ShopHost()
{
    HKEY hKey = nullptr;
    std::string host;
    // A key that cannot be opened gives the same empty host as an unset value, which OnShop takes
    // as no shop.
    if (RegOpenKey(HKEY_CURRENT_USER, "Software\\tormica\\shop", &hKey) != ERROR_SUCCESS)
        return host;
    RegQueryValue(hKey, "host", host);
    RegCloseKey(hKey);
    return host;
}

} // namespace

// One entry of the event-sink table: the control, the event and what it does. The handler
// reads the arguments it needs and says whether they were all of their kinds.
struct CTableWnd::Route {
    UINT nControlId;
    DISPID id;
    // The handlers check their arguments before they act, so false means that nothing was done;
    // RouteEvent then logs the event as dropped.
    bool (*pHandler)(CTableWnd& wnd, const DISPPARAMS& params);
};

namespace {
using Wnd = CTableWnd;
} // namespace

// The method to call is a template argument, so each use yields a plain function whose address
// fits Route::pHandler without a separate handler being written. The method is not called when the
// argument is not a 16-bit integer.
template <void (ITableWndTarget::*Op)(int16_t)>
bool CTableWnd::OneShort(CTableWnd& w, const DISPPARAMS& p)
{
    bool ok = true;
    const int16_t value = ShortArg(p, 0, ok);
    if (ok)
        (w.m_target.*Op)(value);
    return ok;
}

// Arguments that come with the event are ignored, so such an entry cannot fail.
template <void (ITableWndTarget::*Op)()>
bool CTableWnd::NoArgs(CTableWnd& w, const DISPPARAMS& /*p*/)
{
    (w.m_target.*Op)();
    return true;
}

// An entry with this handler marks an event as known but without effect here; without the entry
// RouteEvent would log it each time it arrives.
bool CTableWnd::Nothing(CTableWnd& /*w*/, const DISPPARAMS& /*p*/)
{
    return true;
}

// A null person of the right kind is passed on, and clears the selection just as the SELECTACTION
// entry does with nullptr.
bool CTableWnd::SelectPerson(CTableWnd& w, const DISPPARAMS& p)
{
    bool ok = true;
    auto* pPerson = static_cast<TablePerson*>(PointerArg(p, 0, ok));
    if (ok)
        w.m_target.SetSelectedPerson(pPerson);
    return ok;
}

// An event is identified by control and DISPID together, so equal DISPIDs of different controls do
// not clash. A new event needs just a new entry here, provided its control's events reach
// RouteEvent.
const CTableWnd::Route CTableWnd::kRoutes[] = {
    {IDC_SOCKET, DISPID_DataArrived,
     [](Wnd& w, const DISPPARAMS& p) {
         bool ok = true;
         const auto* pData = static_cast<const uint8_t*>(PointerArg(p, 0, ok));
         const int32_t nLength = LongArg(p, 1, ok);
         // The sign is tested before the cast, since -1 as size_t would become an enormous span. A
         // null address is accepted with a length of 0, which gives an empty span.
         if (!ok || nLength < 0 || (nLength > 0 && !pData))
             return false;
         w.m_target.OnSocketData(&w, std::span<const uint8_t>(pData, size_t(nLength)));
         return true;
     }},
    {IDC_SOCKET, DISPID_ConnectResult,
     [](Wnd& w, const DISPPARAMS& p) {
         bool ok = true;
         const int16_t nResult = ShortArg(p, 0, ok);
         if (ok)
             w.OnSockConnect(nResult);
         return ok;
     }},
    {IDC_PERSONLIST, DISPID_PersonMenu,
     [](Wnd& w, const DISPPARAMS& p) {
         bool ok = true;
         auto* pPerson = static_cast<TablePerson*>(PointerArg(p, 0, ok));
         if (!ok)
             return false;
         w.m_target.OnPersonMenu(pPerson);
         w.m_target.SetSelectedPerson(pPerson);
         return true;
     }},
    {IDC_PERSONLIST, DISPID_PersonSelect, SelectPerson},
    {IDC_PERSONLIST, DISPID_PersonSelect2, SelectPerson},
    {IDC_PERSONLIST, DISPID_PersonChat,
     [](Wnd& w, const DISPPARAMS& p) {
         bool ok = true;
         auto* pPerson = static_cast<TablePerson*>(PointerArg(p, 0, ok));
         // The nickname is read out of the record, so null counts as a bad argument here, while
         // the menu and selection entries let it through.
         if (!ok || !pPerson)
             return false;
         w.m_target.SetChatTarget(platform::ReadTextField(pPerson->nickname));
         w.m_target.SetSelectedPerson(pPerson);
         return true;
     }},
    {IDC_CHAT, DISPID_GChat_SendChat,
     [](Wnd& w, const DISPPARAMS& p) {
         ChatLineFormat format;
         int32_t nSecond = 0;
         const char* text = nullptr;
         if (!ChatArgs(p, format, nSecond, text))
             return false;
         w.OnSendChat(format, nSecond, TextArg(text, kChatEventTextMax));
         return true;
     }},
    {IDC_CHAT, DISPID_GChat_ChatEvent2, NoArgs<&ITableWndTarget::OnChatEvent2>},
    {IDC_CHAT, DISPID_GChat_ChatEvent3, NoArgs<&ITableWndTarget::OnChatEvent3>},
    {IDC_CHAT, DISPID_GChat_SendPhrase,
     [](Wnd& w, const DISPPARAMS& p) {
         ChatLineFormat format;
         int32_t nSecond = 0;
         const char* key = nullptr;
         if (!ChatArgs(p, format, nSecond, key))
             return false;
         w.m_target.SendPhrase(format, nSecond, TextArg(key, kChatEventTextMax));
         return true;
     }},
    {IDC_CHAT, DISPID_GChat_SaveChat, NoArgs<&ITableWndTarget::ExportChatLog>},
    {IDC_CHAT, DISPID_GChat_PlayChatFlash,
     [](Wnd& w, const DISPPARAMS& p) {
         bool ok = true;
         auto* pItem = static_cast<CActionItem*>(PointerArg(p, 0, ok));
         if (ok)
             w.m_target.PlayFlash(5, -1, pItem);
         return ok;
     }},
    {IDC_TABLE, DISPID_TABLE_SENDCARD, Nothing},
    {IDC_TABLE, DISPID_TABLE_REQUESTSEND,
     [](Wnd& w, const DISPPARAMS& p) {
         bool ok = true;
         const int16_t nCount = ShortArg(p, 0, ok);
         const auto* pCards = static_cast<const card*>(PointerArg(p, 1, ok));
         // As with socket data, null is accepted for a count of 0, and a negative count is refused
         // before it reaches the target.
         if (!ok || nCount < 0 || (nCount > 0 && !pCards))
             return false;
         w.m_target.CheckAndSendCards(nCount, pCards);
         return true;
     }},
    {IDC_TABLE, DISPID_TABLE_TIMEOUT, OneShort<&ITableWndTarget::OnTimeOut>},
    {IDC_TABLE, DISPID_TABLE_REQUESTDEAL, NoArgs<&ITableWndTarget::RequestDeal>},
    {IDC_TABLE, DISPID_TABLE_DCLICK, Nothing},
    {IDC_TABLE, DISPID_TABLE_AUTOSEND, [](Wnd& w, const DISPPARAMS&) { w.m_target.OnTimeOut(0); return true; }},
    {IDC_TABLE, DISPID_TABLE_GUOPAI, NoArgs<&ITableWndTarget::SendPass>},
    {IDC_TABLE, DISPID_TABLE_PRETRICK, [](Wnd& w, const DISPPARAMS&) { w.ToggleTrickBoard(); return true; }},
    {IDC_TABLE, DISPID_TABLE_NEXTTRICK, NoArgs<&ITableWndTarget::ShowNextTrick>},
    {IDC_TABLE, DISPID_TABLE_SAVE, NoArgs<&ITableWndTarget::SaveReview>},
    {IDC_TABLE, DISPID_TABLE_PRENO,
     [](Wnd& w, const DISPPARAMS&) {
         // Outside a review the press is ignored, yet the handler returns true because the
         // arguments were not at fault and nothing should be logged.
         if (w.m_app.m_bReview)
             w.m_target.ReviewStepBack();
         return true;
     }},
    {IDC_TABLE, DISPID_TABLE_NEXTNO,
     [](Wnd& w, const DISPPARAMS&) {
         if (w.m_app.m_bReview)
             w.m_target.ReviewStepForward();
         return true;
     }},
    {IDC_TABLE, DISPID_TABLE_PAUSE, [](Wnd& w, const DISPPARAMS&) { w.m_target.OnPause(0, 0); return true; }},
    {IDC_TABLE, DISPID_TABLE_AUTOREVIEW,
     [](Wnd& w, const DISPPARAMS&) {
         if (w.m_app.m_bReview)
             w.m_target.StartAutoReview();
         return true;
     }},
    {IDC_TABLE, DISPID_TABLE_SELECTACTION,
     [](Wnd& w, const DISPPARAMS&) {
         // The selection is cleared first, so the picker opens with nobody selected; the
         // ID_MAKE_FRIEND command in OnMessage opens it with the current selection left as it is.
         w.m_target.SetSelectedPerson(nullptr);
         w.m_target.ShowActionPicker(&w);
         return true;
     }},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_StartNewHand, OneShort<&ITableWndTarget::OnStartNewHand>},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_ExitOneHand, NoArgs<&ITableWndTarget::OnExitOneHand>},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_StartNewTrick, OneShort<&ITableWndTarget::OnStartNewTrick>},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_ExitOneTrick, Nothing},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_SendCard, Nothing},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_StartDeal, Nothing},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_ExitDeal, Nothing},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_OnReceiveCards, Nothing},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_AfterOneHand, Nothing},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_LightSend, OneShort<&ITableWndTarget::LightSend>},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_LightGuo, OneShort<&ITableWndTarget::LightGuoPai>},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_AutoKouPai, Nothing},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_AutoGuoPai, NoArgs<&ITableWndTarget::SendPass>},
    {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_Bomb,
     [](Wnd& w, const DISPPARAMS&) { w.m_target.PlaySound("IDW_BOMB"); return true; }},
};

// Without a given target the reference is bound to the window's own m_managerTarget. A given
// target is not owned and must outlive the window.
CTableWnd::CTableWnd(CTaveloApp& app, ITableWndTarget* pTarget)
    : m_app(app), m_target(pTarget ? *pTarget : m_managerTarget)
{
    // The width follows the screen, not the window, and is worked out once here.
    m_nRightPaneWidth = RightPaneWidthFor(GetSystemMetrics(SM_CXSCREEN));
    m_strCaption = "Zarnel";
}

CTableWnd::~CTableWnd()
{
    // The sinks hold callbacks with this window's address, so they are disconnected before
    // anything those callbacks use is torn down.
    m_personListEvents.Unadvise();
    m_chatEvents.Unadvise();
    m_tableEvents.Unadvise();
    m_pSetDialog.reset();
    // The board dialog was created with this window as its parent and holds pointers into
    // m_GameManager, so it goes while both still exist.
    m_pShowBoardDialog.reset();
    // Called here, not left to a base class: messages sent during destruction still reach this
    // class's overrides, and the members they use are still alive.
    DestroyWindow();
}

int16_t CTableWnd::RightPaneWidthFor(int nScreenWidth)
{
    if (nScreenWidth == 1280)
        return 300;
    if (nScreenWidth == 1024)
        return 280;
    // The proportion would give 350 for 1280, hence the case of its own above. A width of 1920
    // gives 525, and 800 gives 218 with the fraction dropped.
    return static_cast<int16_t>(nScreenWidth * 280 / 1024);
}

void CTableWnd::RouteEvent(UINT nControlId, DISPID id, const DISPPARAMS& params)
{
    for (const Route& route : kRoutes) {
        if (route.nControlId != nControlId || route.id != id)
            continue;
        if (!route.pHandler(*this, params))
            platform::Diag("table window: event %d of control 0x%X with bad arguments dropped", int(id), nControlId);
        // The first match ends the search even if its handler refused the arguments, so a second
        // entry for the same pair would never run.
        return;
    }
    platform::Diag("table window: event %d of control 0x%X has no entry", int(id), nControlId);
}

void CTableWnd::CreateComponents()
{
    CTaveloApp& app = m_app;
    // The manager is given the game's types and flags before the first component is created
    // through it.
    m_GameManager.SetGameTypes(app.m_nServiceType, app.m_nGameType, app.m_nSubType);
    m_GameManager.SetPlayerFlag(app.m_bIsPlayer);
    m_GameManager.SetReviewFlag(app.m_bReview);
    m_GameManager.SetDoubleStyle(app.m_bDoubleStyle);
    m_GameManager.CreateSocket(this, app.m_nSeatNum);

    auto& playTable = m_GameManager.GetPlayTable();
    playTable.SetImageFolder(GetImageFolder());
    // Held here until the board dialog has taken the address of the action word dialog. Moving the
    // unique_ptr into the play table later does not move the object, so that address stays valid.
    auto pDialogs = std::make_unique<CSkinPlayTableDialogs>(playTable, GetImageFolder());
    // Closing the board closes the magic-action send box with it.
    m_pShowBoardDialog = std::make_unique<CShowBoardDialog>(&playTable, &m_GameManager.GetShowBoard(), this);
    m_pShowBoardDialog->SetImageDir(GetImageFolder());
    m_pShowBoardDialog->SetHideWith(&pDialogs->GetActionWordDlg());
    m_pShowBoardDialog->Create(this);
    playTable.SetDialogs(std::move(pDialogs));
    // A failure only sets the flag; the remaining components are still created.
    if (!m_GameManager.CreateShowBoard(m_pShowBoardDialog.get(), m_pShowBoardDialog.get()))
        app.m_bCloseAtOnce = 1;
    if (m_GameManager.CreatePersonList(this, this)) {
        m_GameManager.GetPersonList().SetupList();
        AdviseEvents(m_personListEvents, m_GameManager.GetPersonList().GetPersonList(), IPersonListEvents::iid,
                     IDC_PERSONLIST, "person list");
    } else {
        app.m_bCloseAtOnce = 1;
    }
    if (m_GameManager.CreateChat(this, this))
        AdviseEvents(m_chatEvents, m_GameManager.GetChat().GetChat(), IGChatEvents::iid, IDC_CHAT, "chat");
    else
        app.m_bCloseAtOnce = 1;
    if (!m_GameManager.CreatePlayTable(this, this))
        app.m_bCloseAtOnce = 1;
    // Asked for separately from the result above, because the event sink needs the control itself
    // and not just a report of success.
    if (ITable* pTable = playTable.GetTable()) {
        playTable.HandOverTableEvents();
        AdviseEvents(m_tableEvents, pTable, _ITableEvents::iid, IDC_TABLE, "card-table control");
    } else {
        platform::Diag("table window: no card-table control, its events go nowhere");
    }
    // Follows the connecting of the sinks, so an event raised during it is already routed.
    m_GameManager.Init();
    // The controls have existed only since the steps above, so the current skin is pushed to them
    // here; ApplySkin repeats it for a later skin.
    PushChatColour();
    PushSkinToTable();

    const SkinValues& s = Skin();
    playTable.SetDialogColours(s.m_nNoticeColor1, s.m_nNoticeColor2, s.m_nNoticeTextColor, s.m_nDialogColor4,
                               s.m_nDialogColor5, reinterpret_cast<uintptr_t>(GetDialogButtonBitmap()));
    // Fires once after five seconds: OnTimer stops it at the first tick and loads the
    // advertisement page.
    SetTimer(ID_TIMER_ADVERT, 5000);
}

void CTableWnd::AdviseEvents(CEventSink& sink, IUnknown* pControl, const IID& events, UINT nControlId,
                             const char* what)
{
    if (!pControl) {
        platform::Diag("table window: no %s control, its events go nowhere", what);
        return;
    }
    // The event arrives with its DISPID alone, so the control's id is captured here to complete
    // the key for kRoutes. The callback also keeps this window's address, which is why the
    // destructor disconnects the sinks first.
    sink.Advise(pControl, events,
                [this, nControlId](DISPID id, const DISPPARAMS& params) { RouteEvent(nControlId, id, params); });
}

void CTableWnd::SplitRightPane(int nClientHeight, int nPaneHeight)
{
    // The remembered client height is shared by all windows of this class, so a window whose upper
    // pane has no height yet computes its sizes even when the height matches.
    if (m_nUpperHeight > 0 && nClientHeight == g_nLastClientHeight) {
        m_GameManager.GetPersonList().Refresh();
        return;
    }
    g_nLastClientHeight = nClientHeight;
    // With both panes visible, a pane height of 601 gives 200 and 400, the odd pixel being lost to
    // rounding. A hidden pane keeps just its title bar, and the other one's share does not grow.
    m_nUpperHeight = static_cast<int16_t>(m_bUpperVisible ? nPaneHeight / 3 : m_nTitleBarHeight);
    m_nLowerHeight = static_cast<int16_t>(m_bLowerVisible ? nPaneHeight * 2 / 3 : m_nTitleBarHeight);
}

void CTableWnd::MoveComponents()
{
    const SkinValues& s = Skin();
    const int T = m_nTitleBarHeight;
    const RECT& upper = UpperPane();
    const RECT& lower = LowerPane();
    const RECT& table = TableRect();
    // Both panes use the upper one's width: from 700 to 980 with margins of 4 and 6 it is 270.
    const int paneWidth = upper.right - s.m_nPaneMarginRight - upper.left - s.m_nPaneMarginLeft;
    // The list starts below the title bar of height T and is shorter by the same T, so its bottom
    // stays on the pane's bottom edge.
    m_GameManager.GetPersonList().Move(upper.left + s.m_nPaneMarginLeft, upper.top + T, paneWidth,
                                       upper.bottom - upper.top - T);
    // Below its title bar the chat is as high as what is left of its pane: at the pane's full
    // height its input line would lie below the window's bottom edge, out of reach.
    m_GameManager.MoveChat(lower.left + s.m_nPaneMarginLeft, lower.top + T, paneWidth, lower.bottom - lower.top - T);
    m_GameManager.MovePlayTable(table.left + s.m_nTableMarginLeft, table.top + s.m_nTableMarginTop,
                                table.right - s.m_nTableMarginRight - s.m_nTableMarginLeft - table.left,
                                table.bottom - s.m_nTableMarginBottom - table.top - s.m_nTableMarginTop);
}

void CTableWnd::InvalidateComponents()
{
    // The controls are found by id among the child windows, so one that was never created is
    // simply not met. TRUE has the background erased as well.
    for (CWnd* child : Children())
        if (child->GetDlgCtrlID() == int(IDC_CHAT) || child->GetDlgCtrlID() == int(IDC_TABLE) ||
            child->GetDlgCtrlID() == int(IDC_PERSONLIST))
            child->Invalidate(TRUE);
}

void CTableWnd::UpdatePaneVisibility()
{
    // A collapsed upper pane is 40 px high and shows its person list again.
    if (UpperPane().Height() > 30)
        m_bUpperVisible = 1;
    else
        CollapsePane(0);
    // A height of 51 counts as visible, 50 does not. SplitRightPane reads the flag the next time
    // it computes the heights.
    m_bLowerVisible = LowerPane().Height() > 50 ? 1 : 0;
    MoveComponents();
    DrawPaneBorders();
}

void CTableWnd::OnShop()
{
    // The platform's web host is a setting; without one there is no shop.
    const std::string host = ShopHost();
    if (host.empty()) {
        platform::Diag("table window: no shop host set, no shop page");
        return;
    }
    // The setting is joined to the path unchanged, so it must hold everything that comes before
    // the path's leading slash.
    platform::OpenUrl(host + kShopPath);
}

void CTableWnd::OnHelp()
{
    char url[512];
    // The result is cut at 511 characters and always ends in a zero, so a very long help address
    // would lose its last parameters.
    std::snprintf(url, sizeof url, "%s?type=%d&subtype=%d&roomid=%d", m_app.m_strHelpUrl.c_str(), m_app.m_nGameType,
                  m_app.m_nSubType, m_app.m_nRoomId);
    platform::OpenUrl(url);
}

void CTableWnd::OnSettings()
{
    // Built at the first request and then kept, so later requests show the same dialog again.
    if (!m_pSetDialog) {
        m_pSetDialog = std::make_unique<CSetDialog>();
        m_pSetDialog->SetTable(&m_GameManager.GetPlayTable());
        m_pSetDialog->SetImageDir(GetImageFolder());
    }
    m_pSetDialog->ShowCentered(this);
}

void CTableWnd::OnExit()
{
    m_app.OnAppExit();
}

HINSTANCE CTableWnd::LoadSkinDll()
{
    // The app keeps the freed handle until SetResDll below, so nothing in between may load a
    // resource through it.
    if (HMODULE old = m_app.GetResDll())
        FreeLibrary(old);
    const std::string& dll = m_app.m_strDllFileName;
    const size_t cut = dll.find_last_of('\\');
    const std::string folder = cut == std::string::npos ? std::string() : dll.substr(0, cut);
    char name[64];
    // Game style 2 gives veskres21.dll.
    std::snprintf(name, sizeof name, "veskres%d1.dll", m_app.GetGameStyle());
    // The folder of the configured library is tried first, then the program's own folder.
    HMODULE skin = LoadLibrary(folder + "\\" + name);
    if (!skin)
        skin = LoadLibrary(std::string(platform::FolderOf(platform::ModulePath())) + "\\" + name);
    // When both attempts fail, null is stored and returned, which also replaces the handle freed
    // above.
    m_app.SetResDll(skin);
    return skin;
}

void CTableWnd::ApplySkin(HINSTANCE skin)
{
    // A new table background from the new library.
    m_GameManager.LoadBitmaps();
    const SkinValues& s = Skin();
    // The smart pointer holds its own reference until the function ends, so the control stays
    // alive through both calls.
    const CComPtr<IBoard> pBoard(m_GameManager.GetShowBoard().GetBoard());
    RoomCall("show board", pBoard, &IBoard::SetBkColor, s.m_nBoardColor, 0u);
    RoomCall("show board", pBoard, &IBoard::SetResourceModule, skin, int32_t(0));
    const CComPtr<IPersonList> pList(m_GameManager.GetPersonList().GetPersonList());
    RoomCall("person list", pList, &IPersonList::SetResourceModule, skin, int32_t(0));
    RoomCall("person list", pList, &IPersonList::SetBkColor, COLORREF(s.m_nPersonListColor));
    PushChatColour();
    PushSkinToTable();
    // Comes last, so the controls repaint with all of the new values in place.
    InvalidateComponents();
}

void CTableWnd::PushChatColour()
{
    const CComPtr<IGChat> pChat(m_GameManager.GetChat().GetChat());
    RoomCall("chat", pChat, &IGChat::SetBkColor, COLORREF(Skin().m_nChatColor));
}

void CTableWnd::PushSkinToTable()
{
    // A control that failed to be created is skipped: the window closes at once then.
    auto& playTable = m_GameManager.GetPlayTable();
    ITable* pTable = playTable.GetTable();
    ICommTable* pCommTable = playTable.GetCommTable();
    // Both interfaces are needed, so if either is missing nothing at all is pushed and the table
    // is not left with half a skin.
    if (!pTable || !pCommTable) {
        platform::Diag("table window: no card-table control for the skin");
        return;
    }
    ComCall(pTable, &ITable::SetJiaoBitmap, int16_t(5), TableBitmaps().data());
    ComCall(pTable, &ITable::SetListBitmap, GetListBitmap(0), GetListBitmap(1), GetListBitmap(2));
    ComCall(pCommTable, &ICommTable::SetBkColor, int32_t(Skin().m_nTableColor));
    ComCall(pCommTable, &ICommTable::SetBkBitmap, g_hTableBk);
    // Follows the setting of the bitmaps and the colour, so the update works with the complete
    // skin.
    ComCall(pCommTable, &ICommTable::Update, int16_t(-1));
}

void CTableWnd::ToggleTrickBoard()
{
    // The dialog object can exist without a window, so its handle is tested as well.
    if (!m_pShowBoardDialog || !m_pShowBoardDialog->GetSafeHwnd()) {
        platform::Diag("table window: no board dialog to show");
        return;
    }
    // The dialog's own close box hides it too: the toggle goes by what is on the screen, so
    // one press always shows a hidden board.
    if (m_pShowBoardDialog->IsWindowVisible()) {
        m_pShowBoardDialog->ShowWindow(SW_HIDE);
        // The flag only records the outcome; the choice above does not depend on it.
        g_bBoardDialogShown = 0;
    } else {
        m_pShowBoardDialog->ShowOnTable(this);
        g_bBoardDialogShown = 1;
    }
}

void CTableWnd::OnSockConnect(int16_t nResult)
{
    m_target.OnSocketConnect(this, nResult);
}

void CTableWnd::OnSendChat(const ChatLineFormat& format, int32_t nSecond, std::string_view line)
{
    // Tested before the game's state, so a refused line is neither sent nor handed to
    // SendChatOnStart. Just typed lines pass here: the routing table gives phrases straight to the
    // target, so a rule added here does not cover them.
    if (m_target.IsChatForbidden()) {
        m_target.PlaySound("IDW_FAIL");
        m_target.ShowTimedNotice(platform::gbk(u8"对不起，这段时间你被剥夺聊天的权利"), 4000);
        return;
    }
    if (m_target.IsGameStarted()) {
        m_target.StartHeartbeat();
        m_target.SendChat(format, nSecond, line);
    } else {
        m_target.SendChatOnStart(format, nSecond, line);
    }
}

void CTableWnd::OnTimer(UINT_PTR id)
{
    if (id != ID_TIMER_ADVERT) {
        m_GameManager.GetPlayTable().OnTimer(this, id);
        return;
    }
    // Stopped before the checks below, so a missing browser or unusable address is logged once and
    // not tried again every five seconds.
    KillTimer(ID_TIMER_ADVERT);
    IWebBrowser2* pBrowser = GetAdvBrowser();
    const std::string& url = m_app.m_strGameAdvUrl;
    if (!pBrowser || !platform::IsOpenableUrl(url)) {
        platform::Diag("table window: advertisement page \"%s\" not loaded", url.c_str());
        return;
    }
    // Navigate only reads the string, so it stays this function's to free after the call.
    BSTR address = SysAllocString(url);
    // The four null arguments are the flags, target frame, post data and headers, all left at
    // their defaults.
    ComCall(pBrowser, &IWebBrowser2::Navigate, address, static_cast<VARIANT*>(nullptr),
            static_cast<VARIANT*>(nullptr), static_cast<VARIANT*>(nullptr), static_cast<VARIANT*>(nullptr));
    SysFreeString(address);
}

LRESULT CTableWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam carries the command id. Zero reports the command as handled;
    // everything else goes on to the base window.
    if (message == WM_COMMAND && LOWORD(wParam) == ID_MAKE_FRIEND) {
        m_target.ShowActionPicker(this);
        return 0;
    }
    return CQorbTableWnd2_Adv3::OnMessage(message, wParam, lParam);
}
