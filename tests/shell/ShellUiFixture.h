#pragma once
// A desktop for the shell's windows: a main window that records its close, the test font,
// a temporary skin image folder with pictures of known colours, the virtual clock, and a
// folder for the pictures a person looks at.

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Path.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "shell/dialogs/CSkinDialog.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace shelltest {

constexpr COLORREF kBackground = RGB(48, 96, 160);
constexpr COLORREF kOkFace = RGB(0, 160, 0);
constexpr COLORREF kOffFace = RGB(200, 0, 0);
constexpr COLORREF kTextColour = RGB(255, 255, 0);

class MainWindow : public CWnd {
public:
    int closes = 0;

protected:
    void OnClose() override { ++closes; }
};

class ShellUiTest : public ::testing::Test {
protected:
    // The controls that a test registers go to a registry of its own, not the user's.
    TempRegistry m_registry;

    void SetUp() override
    {
        platform::UseTestFont(true);
        ASSERT_FALSE(images.Path().empty());
        WritePicture("dlg_bk.png", 40, 30, kBackground);
        WritePicture("ok.png", 50, 20, kOkFace);
        WritePicture("off.png", 50, 20, kOffFace);
        ASSERT_TRUE(main.Create("main", WS_POPUP | WS_VISIBLE, {100, 50, 740, 530}, nullptr));
        AfxSetMainWnd(&main);
        main.SetActiveWindow();
        Pump();
    }
    void TearDown() override
    {
        platform::headless::ClearDialogAnswers();
        AfxSetMainWnd(nullptr);
        main.DestroyWindow();
        Pump();
        platform::UseTestFont(false);
    }

    void WritePicture(const std::string& name, int width, int height, COLORREF colour) const
    {
        ASSERT_TRUE(platform::WritePng(ImagePath(name), platform::Surface(width, height, platform::ArgbFromColorref(colour))));
    }
    std::string ImagePath(const std::string& name) const { return images.Path() + "/" + name; }
    // The skin's image folder as the system names it.
    std::string ImageDir() const { return images.Path(); }

    static void Pump() { platform::headless::Pump(); }
    static void Advance(int64_t ms) { platform::headless::Clock().advance(ms); }
    static COLORREF At(const CWnd& topLevel, int x, int y)
    {
        Pump();
        return platform::ColorrefFromArgb(topLevel.GetSurface()->Pixel(x, y));
    }
    static RECT ScreenRect(const CWnd& wnd)
    {
        RECT r;
        wnd.GetWindowRect(&r);
        return r;
    }
    // The centre of a skinned dialog's close box, on the screen.
    static POINT CloseBoxPoint(const CWnd& dialog)
    {
        RECT client;
        dialog.GetClientRect(&client);
        const RECT box = CSkinDialog::CloseBoxRect(client);
        POINT at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        dialog.ClientToScreen(&at);
        return at;
    }
    // A window's client area on the screen.
    static RECT ClientOnScreen(const CWnd& wnd)
    {
        RECT client;
        wnd.GetClientRect(&client);
        wnd.ClientToScreen(&client);
        return client;
    }
    static POINT CentreOf(const CWnd& wnd)
    {
        const RECT r = ScreenRect(wnd);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Writes the window for a person to look at; the path is printed.
    static void Keep(const CWnd& topLevel, const std::string& name)
    {
        const std::string path = PicturePath(name);
        if (platform::headless::DumpPng(topLevel, path))
            std::printf("picture: %s\n", path.c_str());
    }
    // Writes the whole screen, popups included, for a person to look at.
    static void KeepScreen(const std::string& name)
    {
        const std::string path = PicturePath(name);
        if (platform::headless::DumpScreenPng(path))
            std::printf("picture: %s\n", path.c_str());
    }
    static std::string PicturePath(const std::string& name)
    {
        const std::string folder = testing::TempDir() + "qorb-shell-pictures";
        platform::MakeFolders(folder);
        return folder + "/" + name + ".png";
    }

    TempFolder images{"skin-images"};
    MainWindow main;
};

} // namespace shelltest
