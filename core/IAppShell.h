#pragma once
// What the application object asks of the game window and the user interface: the main
// frame that ShowWindow makes, the play table and the chat inside the open window, the
// dialogs and message boxes. The shell provides it; without one nothing is ever opened.

#include "common/ChatLineFormat.h"
#include "platform/sys/WinTypes.h"

#include <string_view>

class IAppShell {
public:
    virtual ~IAppShell() = default;

    virtual void MessageBox(std::string_view text) = 0;
    virtual void ShowAboutBox() = 0;
    virtual int GetScreenWidth() const = 0;
    // The skin-element set takes its pictures from the picture library (which may be null);
    // the person-list element then loads its extension libraries.
    virtual void LoadShowElements(HMODULE hPictureDll) = 0;

    // Creates the main frame, makes it the main window at once, loads it from resource 102
    // (it creates the table window and every hosted component) and shows it maximised.
    virtual void CreateMainFrame() = 0;
    virtual bool HasMainWindow() const = 0;
    // WM_CLOSE to the main window: posted, or sent at once.
    virtual void PostCloseMainWindow() = 0;
    virtual void CloseMainWindow() = 0;

    // The play table of the open window.
    virtual bool IsLeaving() const = 0;
    virtual bool IsReconnecting() const = 0;
    virtual bool IsHandRunning() const = 0;
    // Its sound operation: silent while the sound switch is off.
    virtual void PlaySound(std::string_view name) = 0;
    // A modal timed notice with the table window's notice colours and default time-out.
    virtual void ShowTimedNotice(std::string_view text) = 0;
    // The play table's exit dialog, made once, shown modeless over the table window.
    virtual void ShowCloseDialog() = 0;

    // The chat component's advert line and ordinary line.
    virtual void ShowAdvMessage(std::string_view line, const ChatLineFormat& format, std::string_view link) = 0;
    virtual void ShowChatLine(std::string_view line, const ChatLineFormat& format) = 0;
};
