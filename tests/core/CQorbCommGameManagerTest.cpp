/*
 * Checks in which order and under which conditions the manager template calls its four components,
 * here recorders. The recorders append short entries to one shared log, and the tests compare the
 * whole log, so an extra or misplaced call fails just as a missing one does. The fixture empties
 * the log and owns a temporary registry for the sound setting.
 */
#include "core/CQorbCommGameManager.h"
#include "core/VRoomImp.h"
#include "platform/sys/Registry.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

// A manager local to a test dies after the last check and still logs its deletes, so the log is
// emptied before each test rather than after it.
std::vector<std::string> g_log;

// A component that writes its slot calls; the name tells the four apart.
template <char Name>
class Recorder : public VRoomImp {
public:
    ~Recorder() override { g_log.push_back(std::string(1, Name) + ":delete"); }
    void Init() override { g_log.push_back(std::string(1, Name) + ":init"); }
    void UpdateSettings() override {}
    BOOL Create(CWnd*, CWnd*) override { return bCreates; }
    void Move(int, int, int, int) override {}
    void SetChatSocket(IGameSocket* pSocket) { g_log.push_back(std::string(1, Name) + (pSocket ? ":socket" : ":nosocket")); }
    void RegisterSkinWindow() { g_log.push_back(std::string(1, Name) + ":register"); }

    // The result of Create; FALSE plays a component whose window could not be made.
    BOOL bCreates = TRUE;
};

class RecordingPlayTable : public Recorder<'T'> {
public:
    void SetBoardParts(VRoomImp*, VRoomImp*) {}
    void SetPersonListImp(VRoomImp*) {}
    void SetChatImp(VRoomImp*) {}
    void SetSocket(IGameSocket*) {}
    void OnSocketConnect(CWnd*, int16_t) {}
    void OnSocketData(CWnd*, std::span<const uint8_t>) {}
    void Connect() { g_log.push_back("T:connect"); }
    void LoadReview() { g_log.push_back("T:review"); }
    void SetSoundOn(int bOn) { g_log.push_back("T:sound" + std::to_string(bOn)); }
};

class Manager : public CQorbCommGameManager<RecordingPlayTable, Recorder<'B'>, Recorder<'C'>, Recorder<'P'>> {
public:
    void LoadBitmaps() override {}
};

class GameManager : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    TempRegistry registry;
};

TEST_F(GameManager, InitialisesChatBoardPlayTablePersonListAndDeletesPersonListFirst)
{
    {
        // The inner scope destroys the manager before the log is compared, which brings the delete
        // entries into it.
        Manager manager;
        manager.Init();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"C:init", "B:init", "T:init", "P:init", "P:delete", "B:delete",
                                               "C:delete", "T:delete"}));
}

TEST_F(GameManager, ChatGetsTheSocketAndBothListsRegisterTheirWindowsOnlyWhenCreated)
{
    Manager manager;
    EXPECT_TRUE(manager.CreateChat(nullptr, nullptr));
    EXPECT_TRUE(manager.CreatePersonList(nullptr, nullptr));
    // From here on both creations fail, and the log must gain neither a socket nor a register
    // entry.
    manager.GetChat().bCreates = FALSE;
    manager.GetPersonList().bCreates = FALSE;
    EXPECT_FALSE(manager.CreateChat(nullptr, nullptr));
    EXPECT_FALSE(manager.CreatePersonList(nullptr, nullptr));
    EXPECT_EQ(g_log, (std::vector<std::string>{"C:nosocket", "C:register", "P:register"}));
}

TEST_F(GameManager, PlayTableWithoutSocketFailsButStillReadsTheSound)
{
    Manager manager;
    g_bReview = 0;
    // The failed creation still logs "T:sound1", since with no key in the registry the sound is
    // on.
    EXPECT_FALSE(manager.CreatePlayTable(nullptr, nullptr));
    g_bReview = 1;
    EXPECT_TRUE(manager.CreatePlayTable(nullptr, nullptr));
    g_bReview = 0;
    EXPECT_EQ(g_log, (std::vector<std::string>{"T:sound1", "T:review", "T:sound1"}));
}

TEST_F(GameManager, SoundIsOnUnlessTheRegistrySaysZero)
{
    struct Case {
        const char* value; // null: no key
        int on;
    };
    for (const Case& c : {Case{nullptr, 1}, Case{"0", 0}, Case{"1", 1}, Case{"7", 1}}) {
        SCOPED_TRACE(c.value ? c.value : "no key");
        // The registry lives for the whole test, so the case without a key has to come before
        // those that write one.
        if (c.value) {
            HKEY hKey = nullptr;
            ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\tormica\\insound", &hKey), ERROR_SUCCESS);
            RegSetValue(hKey, {}, c.value);
            RegCloseKey(hKey);
        }
        Manager manager;
        manager.ReadSoundSetting();
        EXPECT_EQ(manager.GetSoundOn(), c.on);
    }
}

} // namespace
