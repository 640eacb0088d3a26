/*
 * Checks how an action catalogue is loaded from actionconfig.ini and how a received action is
 * announced. The tests write the ini text into a temporary folder, let the manager load it and
 * compare the items with what the text should give. The folder has to be set before loading, and
 * the owner before an announcement, because the fake owner records what was played and which
 * system lines were shown. Diagnostics stay until they are cleared, so a test clears them before
 * the step whose message it looks for.
 */
#include "core/CAction_Manager.h"

#include "FakeCatalogueOwner.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>

namespace {

using platform::gbk;

// The order of the members matters: m_dir is initialised from m_folder, so it must come after it.
// m_manager comes after m_owner and is therefore destroyed first, while the owner it points to
// still exists.
class CAction_ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path would turn "/config" into a folder at the root of the file system. A fatal
        // failure in SetUp() keeps the test body from running.
        ASSERT_FALSE(m_dir.empty());
        ASSERT_TRUE(platform::MakeFolders(m_dir + "/config"));
    }

    void WriteConfig(const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomically(m_dir + "\\config\\actionconfig.ini", text));
    }
    // LoadConfig() finds the ini file through the folder, so SetFolder() has to come first.
    void Load() {
        m_manager.SetFolder(m_dir);
        m_manager.SetOwner(&m_owner);
        m_manager.LoadConfig();
    }
    // With an empty name this gives the action folder and its trailing backslash, which is the
    // value expected for a picture that is absent or refused.
    std::string Action(const char* file) const { return m_dir + "\\KVMagicAction\\" + file; }

    TempFolder m_folder{"action"};
    std::string m_dir = m_folder.Path();
    FakeCatalogueOwner m_owner;
    CAction_Manager m_manager;
};

// Type 0 holds a complete item, one with half a show size and no pictures, and one without a name
// whose picture paths are not plain file names. Type 1 uses id 1 again, so a lookup by id alone
// would be ambiguous.
const std::string& TwoTypes() {
    static const std::string text = "[PUBLIC]\r\ntypecount=2\r\n"
                                    "[TYPE0]\r\nitemcount=3\r\n"
                                    "item0ID=1\r\nitem0name=" + gbk(u8"鲜花") + "\r\nitem0price=" + gbk(u8"10金币") + "\r\n"
                                    "item0preview=flower.png\r\nitem0swf=flower.gif\r\nitem0showsize=120,80\r\n"
                                    "item1ID=2\r\nitem1name=kiss\r\nitem1showsize=200\r\n"
                                    "item2ID=3\r\nitem2preview=..\\..\\secret.png\r\nitem2swf=a/b.gif\r\n"
                                    "[TYPE1]\r\nitemcount=1\r\n"
                                    "item0ID=1\r\nitem0name=" + gbk(u8"鸡蛋") + "\r\nitem0swf=egg.gif\r\nitem0showsize=50,60\r\n";
    return text;
}

TEST_F(CAction_ManagerTest, LoadsTypesAndItemsInFileOrder) {
    WriteConfig(TwoTypes());
    Load();
    struct Expected {
        int16_t type;
        int32_t id;
        std::string name, price, preview, swf;
        int32_t width, height;
    };
    // A show size needs both numbers: "120,80" is taken as it stands, but "200" alone gives 300 by
    // 300, the same as no show size at all. A refused picture does not remove its item, so id 3 is
    // still listed.
    const Expected expected[] = {
        {0, 1, gbk(u8"鲜花"), gbk(u8"10金币"), Action("flower.png"), Action("flower.gif"), 120, 80},
        {0, 2, "kiss", "", Action(""), Action(""), 300, 300},
        {0, 3, "", "", Action(""), Action(""), 300, 300},
        {1, 1, gbk(u8"鸡蛋"), "", Action(""), Action("egg.gif"), 50, 60},
    };
    const auto& items = m_manager.GetItems();
    // The sizes must match before the loop, which uses the item index for the expected table too.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        const CActionItem& item = *items[i];
        const Expected& e = expected[i];
        EXPECT_EQ(item.m_nType, e.type) << i;
        EXPECT_EQ(item.m_nId, e.id) << i;
        EXPECT_EQ(item.m_bstrName, e.name) << i;
        EXPECT_EQ(item.m_bstrPrice, e.price) << i;
        EXPECT_EQ(item.m_bstrPreview, e.preview) << i;
        EXPECT_EQ(item.m_bstrSwf, e.swf) << i;
        EXPECT_EQ(item.m_bstrExtra, "") << i;
        EXPECT_EQ(item.m_nShowWidth, e.width) << i;
        EXPECT_EQ(item.m_nShowHeight, e.height) << i;
        EXPECT_EQ(item.m_nValue1, 255) << i;
        EXPECT_EQ(item.m_nValue2, 1) << i;
        EXPECT_EQ(item.m_nValue3, 0) << i;
    }
}

// The bytes this process has read through the system so far.
uint64_t BytesReadByThisProcess() {
    // Linux lists name and value pairs here, and rchar counts the bytes passed through read calls,
    // even when they come from the page cache. The result is 0 if the file cannot be opened or has
    // no such entry.
    std::ifstream io("/proc/self/io");
    for (std::string name; io >> name;) {
        uint64_t value = 0;
        io >> value;
        if (name == "rchar:")
            return value;
    }
    return 0;
}

// The text is about 45 KB, so the limit of three times its size is about 136 KB. One reading fits
// with room for the counter's own file, while a reading for each key would be far beyond it.
TEST_F(CAction_ManagerTest, ReadsItsFileOnceHoweverManyKeysItAsks) {
    std::string text = "[PUBLIC]\r\ntypecount=1\r\n[TYPE0]\r\nitemcount=200\r\n";
    for (int i = 0; i < 200; ++i) {
        const std::string n = "item" + std::to_string(i);
        text += n + "ID=" + std::to_string(i) + "\r\n" + n + "name=" + std::string(200, 'n') + "\r\n";
    }
    WriteConfig(text);
    // Taken after WriteConfig(), so that only the loading lies between the two counts.
    const uint64_t before = BytesReadByThisProcess();
    ASSERT_GT(before, 0u) << "no read count for this process";
    Load();
    ASSERT_EQ(m_manager.GetItems().size(), 200u);
    // Seven keys for each item: reading the file for each would read it 1,400 times.
    EXPECT_LT(BytesReadByThisProcess() - before, 3 * text.size());
}

// Each side is clamped by itself: "-120,80" keeps its height of 80. An explicit "0,0" stays 0 and
// is not replaced by the default of 300, and the smallest 32-bit number is clamped like the
// others.
TEST_F(CAction_ManagerTest, ClampsANegativeShowSizeToNothing) {
    struct Case {
        const char* value;
        int32_t width, height;
    };
    const Case cases[] = {{"-120,80", 0, 80}, {"120,-80", 120, 0}, {"-1,-2147483648", 0, 0}, {"0,0", 0, 0}};
    for (const Case& c : cases) {
        WriteConfig(std::string("[PUBLIC]\r\ntypecount=1\r\n[TYPE0]\r\nitemcount=1\r\nitem0ID=1\r\nitem0showsize=") +
                    c.value + "\r\n");
        // A new manager for each case keeps items of the case before out of the result. It has no
        // owner, which loading does not need.
        CAction_Manager manager;
        manager.SetFolder(m_dir);
        manager.LoadConfig();
        ASSERT_EQ(manager.GetItems().size(), 1u) << c.value;
        EXPECT_EQ(manager.GetItems()[0]->m_nShowWidth, c.width) << c.value;
        EXPECT_EQ(manager.GetItems()[0]->m_nShowHeight, c.height) << c.value;
    }
}

TEST_F(CAction_ManagerTest, RefusesPicturePathsThatLeaveTheActionFolder) {
    WriteConfig(TwoTypes());
    platform::ClearDiagnostics();
    Load();
    EXPECT_TRUE(platform::DiagnosticsContain("actionconfig.ini"));
    EXPECT_EQ(m_manager.FindAction(0, 3)->m_bstrPreview, Action(""));
}

// Ids are unique only within their type. Id 2 exists in type 0 but not in type 1, and there is no
// type 2, so both of those lookups give null.
TEST_F(CAction_ManagerTest, FindsByTypeAndId) {
    WriteConfig(TwoTypes());
    Load();
    EXPECT_EQ(m_manager.FindAction(0, 1)->m_bstrName, gbk(u8"鲜花"));
    EXPECT_EQ(m_manager.FindAction(1, 1)->m_bstrName, gbk(u8"鸡蛋"));
    EXPECT_EQ(m_manager.FindAction(1, 2), nullptr);
    EXPECT_EQ(m_manager.FindAction(2, 1), nullptr);
}

TEST_F(CAction_ManagerTest, MissingFileGivesEmptyCatalogue) {
    Load();
    EXPECT_TRUE(m_manager.GetItems().empty());
}

// An item is made for each counted index even without keys of its own, so type 0 gives 256 items
// after the cut. The count of -4 adds none, and neither do the types up to 63 that have no
// section.
TEST_F(CAction_ManagerTest, CapsCountsWithADiagnostic) {
    WriteConfig("[PUBLIC]\r\ntypecount=999999\r\n[TYPE0]\r\nitemcount=100000\r\n[TYPE1]\r\nitemcount=-4\r\n");
    platform::ClearDiagnostics();
    Load();
    EXPECT_TRUE(platform::DiagnosticsContain("typecount 999999 cut to 64"));
    EXPECT_TRUE(platform::DiagnosticsContain("itemcount 100000 cut to 256"));
    EXPECT_EQ(m_manager.GetItems().size(), 256u);
}

class AnnouncementTest : public CAction_ManagerTest {
protected:
    // The base SetUp() must run first, since it makes the config folder that WriteConfig() writes
    // to. The names are given as GBK bytes, like the texts the announcements are compared with.
    void SetUp() override {
        CAction_ManagerTest::SetUp();
        WriteConfig(TwoTypes());
        Load();
        m_owner.Add(1001, "\xD5\xC5\xC8\xFD", "alice", 4, 0); // 张三
        m_owner.Add(1002, "\xC0\xEE\xCB\xC4", "bob", 4, 1);   // 李四
    }
};

// Receiver -1 stands for everybody. The first mark equals the number of characters, not bytes,
// before " (鲜花)": 9 + 3 + 7 + 9 = 28 with 李四(bob), and 23 when the two characters of 大家 replace
// those seven. A note is appended after that and moves neither mark.
TEST_F(AnnouncementTest, AnnouncesActionsToAPersonAndToEverybody) {
    struct Case {
        const char* what;
        int32_t receiver;
        std::string note;
        std::string text;
        int16_t mark1, mark2;
    };
    const Case cases[] = {
        {"to a person", 1002, "", gbk(u8"张三(alice) 给 李四(bob)发送了一个魔法动作 (鲜花) ！"), 28, 40},
        {"to everybody", -1, "", gbk(u8"张三(alice) 给 大家发送了一个魔法动作 (鲜花) ！"), 23, 35},
        {"with a note", 1002, gbk(u8"你好"),
         gbk(u8"张三(alice) 给 李四(bob)发送了一个魔法动作 (鲜花) ！ 附言：你好"), 28, 40},
    };
    for (const Case& c : cases) {
        m_owner.played.clear();
        m_owner.lines.clear();
        m_manager.ShowReceivedAction(0, 1, 1001, c.receiver, 9, c.note);
        ASSERT_EQ(m_owner.played.size(), 1u) << c.what;
        EXPECT_EQ(m_owner.played[0].sender, 1001);
        EXPECT_EQ(m_owner.played[0].receiver, c.receiver);
        EXPECT_EQ(m_owner.played[0].value, 9);
        // The pointers are compared, so the owner must receive the catalogue's own item and not a
        // copy.
        EXPECT_EQ(m_owner.played[0].item, m_manager.FindAction(0, 1));
        EXPECT_EQ(m_owner.played[0].text, c.note);
        ASSERT_EQ(m_owner.lines.size(), 1u) << c.what;
        const SystemLineRecord& line = m_owner.lines[0];
        EXPECT_EQ(line.m_byKind, 1);
        EXPECT_EQ(line.m_nParam, 0);
        EXPECT_EQ(platform::ReadTextField(line.m_szText), c.text) << c.what;
        EXPECT_EQ(line.m_nMark1, c.mark1) << c.what;
        EXPECT_EQ(line.m_nMark2, c.mark2) << c.what;
        EXPECT_EQ(line.m_pActionItem, m_manager.FindAction(0, 1));
    }
}

// The first 8 bytes are the four of 张三 and "(ali", which shows that the cut is made at the end of
// the line.
TEST_F(AnnouncementTest, CutsTheLineToItsField) {
    const std::string note(600, 'n');
    m_manager.ShowReceivedAction(0, 1, 1001, -1, 0, note);
    ASSERT_EQ(m_owner.lines.size(), 1u);
    const std::string text = platform::ReadTextField(m_owner.lines[0].m_szText);
    EXPECT_EQ(text.size(), 510u);
    EXPECT_EQ(text.substr(0, 8), gbk(u8"张三(alice)").substr(0, 8));
}

// A failed lookup must stop both the playing and the system line. Only -1 reaches everybody here:
// the unknown receivers 0 and 4444 are reported and not widened to the whole table.
TEST_F(AnnouncementTest, ShowsNothingWithoutTheActionItsSenderOrItsReceiver) {
    struct Case {
        const char* what;
        int32_t type, id, sender, receiver;
        const char* diagnostic;
    };
    const Case cases[] = {
        {"action not in the catalogue", 1, 2, 1001, 1002, "no such action"},
        {"sender not listed", 0, 1, 5555, 1002, "sender not listed"},
        {"no sender id", 0, 1, 0, 1002, "sender not listed"},
        {"receiver not at the table is not everybody", 0, 1, 1001, 4444, "receiver 4444 not listed"},
        {"receiver id 0 is not everybody", 0, 1, 1001, 0, "receiver 0 not listed"},
    };
    for (const Case& c : cases) {
        platform::ClearDiagnostics();
        m_manager.ShowReceivedAction(c.type, c.id, c.sender, c.receiver, 0, "");
        EXPECT_TRUE(m_owner.played.empty()) << c.what;
        EXPECT_TRUE(m_owner.lines.empty()) << c.what;
        EXPECT_TRUE(platform::DiagnosticsContain(c.diagnostic)) << c.what;
    }
}

} // namespace
