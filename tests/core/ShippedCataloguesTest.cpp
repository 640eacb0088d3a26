// The catalogues of our own skin under assets/ load and name files that exist; the shipped
// protocol settings are the built-in ones.
#include "core/CAction_Manager.h"
#include "core/CAvact_Manager.h"

#include "FakeCatalogueOwner.h"
#include "platform/sys/Path.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "protocol/ProtocolSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The loaders fill absolute paths from the folder, so SetFolder has to come before LoadConfig for
// both catalogues.
TEST(ShippedCatalogues, NameMoviesAndPicturesThatExist) {
    const std::string skin = QORB_SOURCE_DIR "/assets";
    CAction_Manager actions;
    actions.SetFolder(skin);
    actions.LoadConfig();
    // Without a minimum count the loop below would pass on an empty catalogue.
    ASSERT_GE(actions.GetItems().size(), 3u);
    for (const auto& item : actions.GetItems()) {
        EXPECT_FALSE(item->m_bstrName.empty());
        EXPECT_TRUE(platform::FileExists(item->m_bstrSwf)) << item->m_bstrSwf;
        EXPECT_TRUE(platform::FileExists(item->m_bstrPreview)) << item->m_bstrPreview;
    }

    FakeCatalogueOwner owner;
    owner.Add(1, "a", "a", 4, 0, 0);
    owner.Add(2, "b", "b", 4, 1, 1);
    CAvact_Manager avatars;
    avatars.SetFolder(skin);
    avatars.SetOwner(&owner);
    avatars.LoadConfig();
    avatars.AddDefaultAvatars();
    for (uint32_t id : {1u, 2u})
        EXPECT_TRUE(platform::FileExists(platform::ReadTextField(avatars.FindByPersonId(static_cast<int32_t>(id))->m_szFile)));
}

TEST(ShippedProtocolSettings, HoldTheBuiltInValues) {
    // Values unlike the built-in ones go in first, so the comparison passes only if the load
    // really replaced them.
    SetProtocolSettings({{'X', 'X', 'X', 'X'}, 0, 0, 0});
    // Lines left by earlier tests would fail the check for an empty log, so the log is emptied
    // just before the load.
    platform::ClearDiagnostics();
    LoadProtocolSettings(QORB_SOURCE_DIR "/assets/config/protocol.ini");
    EXPECT_EQ(GetProtocolSettings(), ProtocolSettings{});
    EXPECT_TRUE(platform::DiagnosticLines().empty());
    // The settings are shared by the whole test program, so the built-in values are put back for
    // the tests that follow.
    SetProtocolSettings({});
}

} // namespace
