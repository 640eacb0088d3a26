/*
 * Checks how avatar settings are read from avatarconfig.ini and how persons at the table get their
 * picture entries. Entries come from AddDefaultAvatars() for the listed players or from
 * AddListedAvatar() for one person with a named picture. AssignSeatAvatars() then hands the
 * entries to the owner, and the fake owner records them by seat. An entry that exists is kept, so
 * the order of these calls decides which picture a person shows.
 */
#include "core/CAvact_Manager.h"

#include "FakeCatalogueOwner.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CAvact_ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.empty());
        ASSERT_TRUE(platform::MakeFolders(m_dir + "/config"));
        // Tests put real pictures into this folder, since a named picture is used only if its file
        // exists.
        ASSERT_TRUE(platform::MakeFolders(m_dir + "/kvshow"));
    }

    // The section header is added here, so callers pass only the keys.
    void WriteConfig(const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomically(m_dir + "\\config\\avatarconfig.ini", "[PUBLIC]\r\n" + text));
    }
    void Load() {
        m_manager.SetFolder(m_dir);
        m_manager.SetOwner(&m_owner);
        m_manager.LoadConfig();
    }
    // An empty name gives the folder with its trailing backslash, the expected result when no
    // default picture can be used.
    std::string Picture(const std::string& file) const { return m_dir + "\\kvshow\\" + file; }
    static std::string File(const CAvact_Adv_Item* entry) { return platform::ReadTextField(entry->m_szFile); }

    TempFolder m_folder{"avatar"};
    std::string m_dir = m_folder.Path();
    FakeCatalogueOwner m_owner;
    CAvact_Manager m_manager;
};

// The key names, with their spelling, are part of the file format and must match what the loader
// asks for.
const char* const kConfig = "AvactOrigionSize=80,100\r\nAvactCoreRect=10,12,70,90\r\n"
                            "defaultavatarmale=male.gif\r\ndefaultavatarfemale=female.gif\r\n";

TEST_F(CAvact_ManagerTest, ReadsGeometry) {
    struct Case {
        const char* config;
        std::array<int32_t, 2> size;
        std::array<int32_t, 4> core;
    };
    // Incomplete values differ by key: a size with one number becomes 0,0, while a rectangle with
    // one number keeps it in the last place, so 5 gives {0, 0, 0, 5}.
    const Case cases[] = {
        {kConfig, {80, 100}, {10, 12, 70, 90}},
        {"AvactOrigionSize=80\r\nAvactCoreRect=5\r\n", {0, 0}, {0, 0, 0, 5}},
        {"AvactCoreRect=1,2,3,4\r\n", {0, 0}, {1, 2, 3, 4}},
        {"", {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        WriteConfig(c.config);
        CAvact_Manager manager;
        manager.SetFolder(m_dir);
        manager.LoadConfig();
        EXPECT_EQ(manager.GetOriginSize(), c.size) << c.config;
        EXPECT_EQ(manager.GetCoreRect(), c.core) << c.config;
    }
}

// Sex 0 selects the female picture, and both 1 and 7 the male one. The file is rewritten after the
// names were used, and without another LoadConfig() the old name must stay in force.
TEST_F(CAvact_ManagerTest, DefaultPictureFollowsSexAndIsReadOnce) {
    WriteConfig(kConfig);
    Load();
    TablePerson woman, man, other;
    woman.sex = 0;
    man.sex = 1;
    other.sex = 7;
    EXPECT_EQ(m_manager.GetDefaultAvatar(woman), Picture("female.gif"));
    EXPECT_EQ(m_manager.GetDefaultAvatar(man), Picture("male.gif"));
    EXPECT_EQ(m_manager.GetDefaultAvatar(other), Picture("male.gif"));
    WriteConfig("defaultavatarmale=new.gif\r\n");
    EXPECT_EQ(m_manager.GetDefaultAvatar(man), Picture("male.gif"));
}

TEST_F(CAvact_ManagerTest, DefaultPictureMissingOrNotPlainIsTheFolderAlone) {
    WriteConfig("defaultavatarmale=..\\..\\etc\\passwd\r\n");
    Load();
    TablePerson man, woman;
    man.sex = 1;
    // Cleared after Load(), so the message has to come from the GetDefaultAvatar() call itself.
    // The woman's picture is missing for another reason: her key is not in the file.
    platform::ClearDiagnostics();
    EXPECT_EQ(m_manager.GetDefaultAvatar(man), Picture(""));
    EXPECT_TRUE(platform::DiagnosticsContain("avatarconfig.ini"));
    EXPECT_EQ(m_manager.GetDefaultAvatar(woman), Picture(""));
}

// Status 5 is a watcher, who gets neither an entry nor a seat picture. The last argument of Add()
// is the sex, which decides between the two default files, and the one before it is the seat.
TEST_F(CAvact_ManagerTest, SessionStartGivesEveryPlayerADefaultEntry) {
    WriteConfig(kConfig);
    Load();
    m_owner.Add(1, "a", "a", 4, 0, 0);
    m_owner.Add(2, "b", "b", 5, 0, 1); // watching
    m_owner.Add(3, "c", "c", 4, 2, 1);
    m_manager.AddDefaultAvatars();
    m_manager.AssignSeatAvatars();

    EXPECT_EQ(m_manager.FindByPersonId(2), nullptr);
    const CAvact_Adv_Item* first = m_manager.FindByPersonId(1);
    const CAvact_Adv_Item* third = m_manager.FindByPersonId(3);
    ASSERT_TRUE(first && third);
    EXPECT_EQ(File(first), Picture("female.gif"));
    EXPECT_EQ(File(third), Picture("male.gif"));
    EXPECT_EQ(first->m_nItemId, -1);
    EXPECT_EQ(first->m_nShowSeconds, 60);
    EXPECT_EQ(first->m_nShowSeconds2, 60);
    EXPECT_EQ(first->m_nAnimated, 1);
    EXPECT_EQ(first->m_rcCore, (std::array<int32_t, 4>{10, 12, 70, 90}));
    ASSERT_EQ(m_owner.seated.size(), 2u);
    EXPECT_EQ(m_owner.seated[0].seat, 0);
    EXPECT_EQ(m_owner.seated[0].entry, first);
    EXPECT_EQ(m_owner.seated[1].seat, 2);
    EXPECT_EQ(m_owner.seated[1].entry, third);
}

// The owner receives pointers to entries, so an entry must keep its address when others are added.
// Both seats are reported by the one AssignSeatAvatars() call, including the person who already
// had an entry.
TEST_F(CAvact_ManagerTest, SecondSessionStartAddsOnlyNewPersonsAndAssignsEverySeatAgain) {
    WriteConfig(kConfig);
    Load();
    m_owner.Add(1, "a", "a", 4, 0);
    m_manager.AddDefaultAvatars();
    const CAvact_Adv_Item* first = m_manager.FindByPersonId(1);
    m_owner.Add(4, "d", "d", 4, 1);
    m_manager.AddDefaultAvatars();
    m_manager.AssignSeatAvatars();
    EXPECT_EQ(m_manager.FindByPersonId(1), first);
    ASSERT_EQ(m_owner.seated.size(), 2u);
    EXPECT_EQ(m_owner.seated[0].entry, first);
    EXPECT_EQ(m_owner.seated[1].entry, m_manager.FindByPersonId(4));
}

TEST_F(CAvact_ManagerTest, ListedAvatarShowsTheNamedPictureWhenItIsAPlainExistingFile) {
    WriteConfig(kConfig);
    Load();
    ASSERT_TRUE(platform::WriteFileAtomically(Picture("boy.gif"), "GIF89a"));
    struct Case {
        const char* name;
        std::string expected;
    };
    // The ini file named in the third case does exist, so it is refused for its path and not for
    // being absent. Each refused name falls back to the default picture.
    const Case cases[] = {
        {"boy.gif", Picture("boy.gif")},
        {"absent.gif", Picture("male.gif")},
        {"..\\config\\avatarconfig.ini", Picture("male.gif")},
        {"", Picture("male.gif")},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        // Each case needs a new person, because an existing entry would be kept and hide the
        // result.
        TablePerson& p = m_owner.Add(++id, "p", "p", 4, 1);
        m_manager.AddListedAvatar(p, c.name);
        ASSERT_NE(m_manager.FindByPersonId(static_cast<int32_t>(id)), nullptr) << c.name;
        EXPECT_EQ(File(m_manager.FindByPersonId(static_cast<int32_t>(id))), c.expected) << c.name;
    }
}

TEST_F(CAvact_ManagerTest, ListedAvatarKeepsExistingEntriesAndSkipsNonPlayers) {
    WriteConfig(kConfig);
    Load();
    ASSERT_TRUE(platform::WriteFileAtomically(Picture("boy.gif"), "GIF89a"));
    // This reference is still used after the next Add(), so the fake owner must not move its
    // persons when it grows.
    TablePerson& player = m_owner.Add(1, "a", "a", 4, 0);
    TablePerson& watcher = m_owner.Add(2, "b", "b", 5, 0);
    m_manager.AddDefaultAvatars();
    m_manager.AddListedAvatar(player, "boy.gif");
    m_manager.AddListedAvatar(watcher, "boy.gif");
    EXPECT_EQ(File(m_manager.FindByPersonId(1)), Picture("male.gif"));
    EXPECT_EQ(m_manager.FindByPersonId(2), nullptr);
}

// The name alone has 244 characters, and the folder in front makes the path longer than
// kAvactFileMax. The entry then holds the first kAvactFileMax bytes, which loses the end of the
// name.
TEST_F(CAvact_ManagerTest, CutsLongPicturePaths) {
    WriteConfig("defaultavatarmale=" + std::string(240, 'm') + ".gif\r\n");
    Load();
    m_owner.Add(1, "a", "a", 4, 0);
    m_manager.AddDefaultAvatars();
    const std::string file = File(m_manager.FindByPersonId(1));
    EXPECT_EQ(file.size(), kAvactFileMax);
    EXPECT_EQ(file, Picture(std::string(240, 'm') + ".gif").substr(0, kAvactFileMax));
}

} // namespace
