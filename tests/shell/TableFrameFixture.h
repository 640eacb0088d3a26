#pragma once
// The skinned table frame under test: a frame whose room components are only written down,
// filling a maximised main window, with the game's own style library or one of the test's.

#include "platform/com/ComActivation.h"
#include "shell/frame/CQorbTableWnd2_Adv3.h"
#include "shell/frame/ShellIds.h"
#include "tests/shell/ShellUiFixture.h"
#include "tests/platform/com/TempRegistry.h"
#include "tests/shell/SkinPacks.h"

#include <string>
#include <vector>

namespace shelltest {

// The game folder's style library and image folder, as the build lays them out.
inline std::string GameStylePack()
{
    return std::string(QORB_GAME_DIR) + "/bin/veskres01.dll";
}
inline std::string GameProgramFolder()
{
    return std::string(QORB_GAME_DIR) + "/bin";
}

class RecordingFrame : public CQorbTableWnd2_Adv3 {
public:
    std::vector<std::string> calls;

    void CreateComponents() override { calls.push_back("CreateComponents"); }
    // The pane heights as the table window divides them with both panes shown.
    void SplitRightPane(int /*nClientHeight*/, int nPaneHeight) override
    {
        m_nUpperHeight = static_cast<int16_t>(nPaneHeight / 3);
        m_nLowerHeight = static_cast<int16_t>(nPaneHeight * 2 / 3);
    }
    void MoveComponents() override {}
    void InvalidateComponents() override { calls.push_back("InvalidateComponents"); }
    void UpdatePaneVisibility() override { calls.push_back("UpdatePaneVisibility"); }
    void OnShop() override { calls.push_back("OnShop"); }
    void OnSettings() override { calls.push_back("OnSettings"); }
    void OnHelp() override { calls.push_back("OnHelp"); }
    void OnExit() override { calls.push_back("OnExit"); }
    HINSTANCE LoadSkinDll() override { return nullptr; }
    void ApplySkin(HINSTANCE /*skin*/) override {}

    void SetRightPaneWidth(int16_t nWidth) { m_nRightPaneWidth = nWidth; }
    void SetCaption(std::string caption) { m_strCaption = std::move(caption); }
    int UpperVisible() const { return m_bUpperVisible; }
    int LowerVisible() const { return m_bLowerVisible; }
    int16_t UpperHeight() const { return m_nUpperHeight; }
    int16_t LowerHeight() const { return m_nLowerHeight; }
};

class TableFrameTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        platform::headless::SetScreenSize(1024, 768);
        // The advertisement strip's web pane is the platform library's.
        ASSERT_EQ(RegisterServerLibrary(GameProgramFolder() + "/libplatform.so"), S_OK);
        ShellUiTest::SetUp();
        main.ShowWindow(SW_MAXIMIZE);
        Pump();
    }
    void TearDown() override
    {
        frame.DestroyWindow();
        ShellUiTest::TearDown();
    }
    // The frame over the main window's client, skinned from the library and laid out.
    void Open(HMODULE skin, int16_t nRightPaneWidth = 280)
    {
        ASSERT_TRUE(frame.Create(IDC_TABLEWND, &main));
        frame.SetProgramFolder(GameProgramFolder());
        frame.SetRightPaneWidth(nRightPaneWidth);
        frame.LoadSkin(skin, nullptr);
        RECT client;
        main.GetClientRect(&client);
        frame.MoveWindow(client);
        frame.RecalcLayout(0, 0, client.Width(), client.Height());
        frame.Invalidate(TRUE);
        Pump();
    }
    // A point of the frame's client area on the screen.
    POINT OnScreen(int x, int y) const
    {
        POINT p{x, y};
        frame.ClientToScreen(&p);
        return p;
    }

    TempRegistry registry;
    RecordingFrame frame;
};

} // namespace shelltest
