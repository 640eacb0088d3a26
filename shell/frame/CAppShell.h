/*
 * Owns the main window and answers the application's questions about the table inside it.
 * CreateMainFrame builds the frame, and the end of its window releases it again, so there may be
 * no frame at any given call. Requests to the table therefore look it up each time and do nothing,
 * or answer false, without one.
 */
#pragma once
// The shell that the application object opens its windows through: the main frame that
// ShowWindow makes, its play table and chat, the skin elements, and plain message boxes.

#include "core/IAppShell.h"
#include "shell/frame/CMainFrame.h"
#include "shell/skin/CCaptionShowElements.h"
#include "shell/skin/CTableShowElements.h"
#include "shell/skin/CTable_PersonListShowElements.h"

#include <memory>

class CTaveloApp;

class CAppShell final : public IAppShell {
public:
    explicit CAppShell(CTaveloApp& app) : m_app(app) {}
    ~CAppShell() override;

    void MessageBox(std::string_view text) override;
    void ShowAboutBox() override;
    int GetScreenWidth() const override;
    void LoadShowElements(HMODULE hPictureDll) override;
    void CreateMainFrame() override;
    bool HasMainWindow() const override;
    // The close message waits in the queue, while CloseMainWindow closes within the call. Both do
    // nothing without a window.
    void PostCloseMainWindow() override;
    void CloseMainWindow() override;
    bool IsLeaving() const override;
    bool IsReconnecting() const override;
    bool IsHandRunning() const override;
    void PlaySound(std::string_view name) override;
    void ShowTimedNotice(std::string_view text) override;
    void ShowCloseDialog() override;
    void ShowAdvMessage(std::string_view line, const ChatLineFormat& format, std::string_view link) override;
    void ShowChatLine(std::string_view line, const ChatLineFormat& format) override;

    // Null before creation, after a failed creation and once the window has ended, so the pointer
    // should not be kept.
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }

private:
    // Null without a main window; the table belongs to the frame.
    CZarnelPlayTableImp* PlayTable() const;

    CTaveloApp& m_app;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    CCaptionShowElements m_captionElements;
    CTableShowElements m_tableElements;
    CTable_PersonListShowElements m_personListElements;
};
