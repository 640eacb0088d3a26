#pragma once
// A top-level window that holds widgets under test and writes down what reaches it from
// them: the strip and grid messages, button commands, owner-drawn buttons' drawing.

#include "shell/widgets/WidgetMessages.h"
#include "tests/shell/ShellUiFixture.h"

#include <string>
#include <vector>

namespace shelltest {

class WidgetHost : public CWnd {
public:
    std::vector<std::string> received;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_PAGE_PREV: received.push_back("prev"); return 0;
        case WM_PAGE_NEXT: received.push_back("next"); return 0;
        case WM_PREVIEW_SELECT: received.push_back("select " + std::to_string(wParam)); return 0;
        case WM_SETUP_SHOP: received.push_back("shop"); return 0;
        case WM_SETUP_HELP: received.push_back("help"); return 0;
        case WM_SETUP_SETTINGS: received.push_back("settings"); return 0;
        case WM_SETUP_EXIT: received.push_back("exit"); return 0;
        case WM_COMMAND: received.push_back("command " + std::to_string(LOWORD(wParam))); return 0;
        default: return CWnd::OnMessage(message, wParam, lParam);
        }
    }
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        RECT client;
        GetClientRect(&client);
        dc->FillSolidRect(client, RGB(255, 255, 255));
        return TRUE;
    }
};

class WidgetTest : public ShellUiTest {
protected:
    // The host's client area starts at this screen point.
    static constexpr POINT kHostAt{100, 50};

    void SetUp() override
    {
        ShellUiTest::SetUp();
        // Shown without being activated: the main window stays the active one.
        ASSERT_TRUE(host.Create("host", WS_POPUP, {kHostAt.x, kHostAt.y, kHostAt.x + 400, kHostAt.y + 300}, &main));
        host.ShowWindow(SW_SHOWNA);
        Pump();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        ShellUiTest::TearDown();
    }
    // A point of the host's client area on the screen.
    static POINT OnScreen(const CWnd& child, int x, int y)
    {
        POINT p{x, y};
        child.ClientToScreen(&p);
        return p;
    }
    void MoveTo(const CWnd& child, int x, int y)
    {
        platform::headless::MouseMove(OnScreen(child, x, y));
        Pump();
    }
    void ClickAt(const CWnd& child, int x, int y)
    {
        platform::headless::Click(OnScreen(child, x, y));
        Pump();
    }
    // A picture of `width` x `height` in which each cell of the grid has its own colour and
    // the strips no whole cell covers are `rest`.
    void WriteCells(const std::string& name, int width, int height, int cols, int rows, COLORREF rest) const
    {
        platform::Surface s(width, height, platform::ArgbFromColorref(rest));
        const int cw = width / cols, ch = height / rows;
        for (int y = 0; y < rows * ch; ++y)
            for (int x = 0; x < cols * cw; ++x)
                s.SetPixel(x, y, platform::ArgbFromColorref(CellColour((y / ch) * cols + x / cw)));
        ASSERT_TRUE(platform::WritePng(ImagePath(name), s));
    }
    static COLORREF CellColour(int i) { return RGB(20 + 20 * i, 200, 40); }

    WidgetHost host;
};

} // namespace shelltest
