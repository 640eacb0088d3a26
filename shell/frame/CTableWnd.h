#pragma once
// The table window: the whole game room inside the skinned frame. It embeds the game manager,
// creates every room component through it, places them, pushes the skin to their controls,
// and is the one event hub: every event of a hosted control is routed from its table to the
// play table, a component or this window.

#include "core/CEventSink.h"
#include "shell/components/CGameManager.h"
#include "shell/dialogs/CSetDialog.h"
#include "shell/dialogs/CShowBoardDialog.h"
#include "shell/frame/CGameManagerTarget.h"
#include "shell/frame/CQorbTableWnd2_Adv3.h"

#include <memory>

class CTaveloApp;

// Whether the board dialog is shown, as PreTrick last left it or its own close box.
extern int g_bBoardDialogShown;

class CTableWnd : public CQorbTableWnd2_Adv3 {
public:
    // The routing target is the game manager's components unless a test gives its own.
    explicit CTableWnd(CTaveloApp& app, ITableWndTarget* pTarget = nullptr);
    ~CTableWnd() override;

    // 1280 gives 300, 1024 gives 280, any other width w gives w * 280 / 1024.
    static int16_t RightPaneWidthFor(int nScreenWidth);

    void CreateComponents() override;
    void SplitRightPane(int nClientHeight, int nPaneHeight) override;
    void MoveComponents() override;
    void InvalidateComponents() override;
    void UpdatePaneVisibility() override;
    void OnShop() override;
    void OnSettings() override;
    void OnHelp() override;
    void OnExit() override;
    HINSTANCE LoadSkinDll() override;
    void ApplySkin(HINSTANCE skin) override;

    // One event of a hosted control, by the control's id and the event's DISPID; an event
    // without an entry, or with arguments of the wrong kinds, is dropped with a diagnostic.
    void RouteEvent(UINT nControlId, DISPID id, const DISPPARAMS& params);
    // Shows the board dialog beside the table when it is hidden, hides it when it is shown.
    void ToggleTrickBoard();

    CGameManager& GetGameManager() { return m_GameManager; }
    // Null until the components are created.
    CShowBoardDialog* GetShowBoardDialog() const { return m_pShowBoardDialog.get(); }
    // Null until the settings are first asked for.
    CSetDialog* GetSetDialog() const { return m_pSetDialog.get(); }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

private:
    struct Route;
    static const Route kRoutes[];
    // Handlers of the routing table that take one seat or flag, none, or a person to select.
    template <void (ITableWndTarget::*Op)(int16_t)>
    static bool OneShort(CTableWnd& w, const DISPPARAMS& p);
    template <void (ITableWndTarget::*Op)()>
    static bool NoArgs(CTableWnd& w, const DISPPARAMS& p);
    static bool Nothing(CTableWnd& w, const DISPPARAMS& p);
    static bool SelectPerson(CTableWnd& w, const DISPPARAMS& p);

    void OnSockConnect(int16_t nResult);
    void OnSendChat(const ChatLineFormat& format, int32_t nSecond, std::string_view text);
    // The events of a hosted control into the routing table under its id; a control that
    // was not created is skipped with a diagnostic.
    void AdviseEvents(CEventSink& sink, IUnknown* pControl, const IID& events, UINT nControlId, const char* what);
    void PushSkinToTable();
    void PushChatColour();

    CTaveloApp& m_app;
    CGameManager m_GameManager;
    CGameManagerTarget m_managerTarget{m_GameManager};
    ITableWndTarget& m_target;
    std::unique_ptr<CSetDialog> m_pSetDialog;
    std::unique_ptr<CShowBoardDialog> m_pShowBoardDialog;
    CEventSink m_tableEvents;
    CEventSink m_chatEvents;
    CEventSink m_personListEvents;
};
