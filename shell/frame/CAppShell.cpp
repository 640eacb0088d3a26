#include "shell/frame/CAppShell.h"

#include "core/CTaveloApp.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/CMessageBox.h"
#include "shell/dialogs/CTimerDialog.h"

#include <string>

CAppShell::~CAppShell()
{
    // The program ends with the window still open when the lobby let it go. The frame goes
    // here, not with the member: its window's end resets the member, which must then be
    // empty rather than in the middle of deleting the same frame.
    const std::unique_ptr<CMainFrame> frame = std::move(m_pMainFrame);
    if (AfxGetMainWnd() == frame.get())
        AfxSetMainWnd(nullptr);
}

void CAppShell::MessageBox(std::string_view text)
{
    AfxMessageBox(text);
}

void CAppShell::ShowAboutBox()
{
    AfxMessageBox("Zarnel");
}

int CAppShell::GetScreenWidth() const
{
    return GetSystemMetrics(SM_CXSCREEN);
}

void CAppShell::LoadShowElements(HMODULE hPictureDll)
{
    m_captionElements.LoadResources(hPictureDll);
    m_tableElements.LoadResources(hPictureDll);
    m_personListElements.LoadResources(hPictureDll);
    m_personListElements.LoadExtensionDlls();
}

void CAppShell::CreateMainFrame()
{
    m_pMainFrame = std::make_unique<CMainFrame>(m_app);
    // The frame and its components go with the window, before the application ends.
    m_pMainFrame->SetOnDestroyed([this] {
        if (AfxGetMainWnd() == m_pMainFrame.get())
            AfxSetMainWnd(nullptr);
        m_pMainFrame.reset();
    });
    // The main window before its creation: the components created inside it look for it.
    AfxSetMainWnd(m_pMainFrame.get());
    if (!m_pMainFrame->LoadFrame()) {
        platform::Diag("main frame: the window cannot be created");
        AfxSetMainWnd(nullptr);
        m_pMainFrame.reset();
        return;
    }
    m_pMainFrame->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainFrame->UpdateWindow();
}

bool CAppShell::HasMainWindow() const
{
    return m_pMainFrame && m_pMainFrame->GetSafeHwnd();
}

void CAppShell::PostCloseMainWindow()
{
    if (HasMainWindow())
        m_pMainFrame->PostMessage(WM_CLOSE);
}

void CAppShell::CloseMainWindow()
{
    if (HasMainWindow())
        m_pMainFrame->CloseNow();
}

CZarnelPlayTableImp* CAppShell::PlayTable() const
{
    return HasMainWindow() ? &m_pMainFrame->GetTableWnd().GetGameManager().GetPlayTable() : nullptr;
}

bool CAppShell::IsLeaving() const
{
    return PlayTable() && PlayTable()->IsLeaving();
}

bool CAppShell::IsReconnecting() const
{
    return PlayTable() && PlayTable()->IsReconnecting();
}

bool CAppShell::IsHandRunning() const
{
    return PlayTable() && PlayTable()->IsHandRunning();
}

void CAppShell::PlaySound(std::string_view name)
{
    if (CZarnelPlayTableImp* pTable = PlayTable())
        pTable->PlaySound(std::string(name).c_str());
}

void CAppShell::ShowTimedNotice(std::string_view text)
{
    if (CZarnelPlayTableImp* pTable = PlayTable())
        pTable->Dialogs().ShowTimedNotice(text, CTimerDialog::kDefaultTimeOutMs);
}

void CAppShell::ShowCloseDialog()
{
    if (CZarnelPlayTableImp* pTable = PlayTable())
        pTable->ShowCloseDialog(pTable->GetOwner());
}

void CAppShell::ShowAdvMessage(std::string_view line, const ChatLineFormat& /*format*/, std::string_view link)
{
    platform::Diag("chat: advert line %.*s (%.*s)", int(line.size()), line.data(), int(link.size()), link.data());
}

void CAppShell::ShowChatLine(std::string_view line, const ChatLineFormat& /*format*/)
{
    platform::Diag("chat: line %.*s", int(line.size()), line.data());
}
