/*
 * Lets the application object run without windows or sound. A test fills the public state fields,
 * calls the application object, and then reads m_calls, where requests stand in the order they
 * came. The state queries are not recorded, so asking more often does not change the list.
 */
#pragma once
// A shell for the application object's tests: answers with the play-table state it is
// given and records everything it is asked to do, one line per request.

#include "core/IAppShell.h"
#include "platform/sys/Text.h"

#include <functional>
#include <string>
#include <vector>

class FakeAppShell : public IAppShell {
public:
    void MessageBox(std::string_view text) override { Record("MessageBox " + std::string(text)); }
    void ShowAboutBox() override { Record("ShowAboutBox"); }
    int GetScreenWidth() const override { return m_nScreenWidth; }
    void LoadShowElements(HMODULE hPictureDll) override
    {
        // Records only whether a handle came, as its value differs between runs.
        Record(hPictureDll ? "LoadShowElements picture" : "LoadShowElements null");
    }
    void CreateMainFrame() override
    {
        Record("CreateMainFrame");
        // Set before the callback, so code run from there already finds a main window.
        m_bMainWindow = true;
        if (m_onCreate) m_onCreate();
    }
    bool HasMainWindow() const override { return m_bMainWindow; }
    void PostCloseMainWindow() override { Record("PostCloseMainWindow"); }
    // Leaves m_bMainWindow alone: HasMainWindow goes on answering true until the test clears the
    // flag.
    void CloseMainWindow() override { Record("CloseMainWindow"); }
    bool IsLeaving() const override { return m_bLeaving; }
    bool IsReconnecting() const override { return m_bReconnecting; }
    bool IsHandRunning() const override { return m_bHandRunning; }
    void PlaySound(std::string_view name) override { Record("PlaySound " + std::string(name)); }
    // The notice arrives in GBK and is recorded as UTF-8, so expected texts can be written as
    // plain literals; the other texts are recorded as they come.
    void ShowTimedNotice(std::string_view text) override { Record("ShowTimedNotice " + platform::Utf8FromGbk(text)); }
    void ShowCloseDialog() override { Record("ShowCloseDialog"); }
    void ShowAdvMessage(std::string_view line, const ChatLineFormat& format, std::string_view link) override
    {
        m_lastFormat = format;
        Record("ShowAdvMessage " + std::string(line) + " link=" + std::string(link));
    }
    void ShowChatLine(std::string_view line, const ChatLineFormat& format) override
    {
        m_lastFormat = format;
        Record("ShowChatLine " + std::string(line));
    }

    std::vector<std::string> m_calls;
    // Shared by both chat calls, so it holds the format of the latest one only.
    ChatLineFormat m_lastFormat;
    int m_nScreenWidth = 1024;
    bool m_bMainWindow = false;
    bool m_bLeaving = false;
    bool m_bReconnecting = false;
    bool m_bHandRunning = false;
    // Runs inside CreateMainFrame, where the table window would create the components.
    std::function<void()> m_onCreate;

private:
    void Record(std::string line) { m_calls.push_back(std::move(line)); }
};
