/*
 * Checks the archive form of a played step: three 16-bit words, a 32-bit card count, then two
 * 32-bit numbers for each card, low byte first. The tests store a step and compare its bytes, or
 * load bytes into another step and check both its cards and the archive's failed state.
 */
#include "core/PlayStep.h"

#include "core/CArchive.h"
#include "platform/sys/Diagnostics.h"
#include "tests/fixtures/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayStepTest, StoresThreeWordsTheCountAndEveryCard) {
    PlayStep step{2, 3, 1, {{0, 14}, {5, 18}}};
    CArchive ar;
    step.Serialize(ar);
    EXPECT_EQ(ar.Stored(), ArchiveBytes({0x02, 0x00, 0x03, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00,
                                  0x05, 0x00, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00}));
}

TEST(PlayStepTest, StoresPassWithNoCards) {
    PlayStep pass{1, 1, 3, {}};
    CArchive ar;
    pass.Serialize(ar);
    EXPECT_EQ(ar.Stored(), ArchiveBytes({0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(PlayStepTest, LoadReplacesTheCardsHeld) {
    PlayStep stored{1, 4, 2, {{3, 9}}};
    CArchive ar;
    stored.Serialize(ar);
    CArchive in(ar.Stored());
    // Holds two cards beforehand, so a load that appended would end with three instead of the one
    // stored.
    PlayStep loaded{7, 7, 7, {{1, 2}, {2, 3}}};
    loaded.Serialize(in);
    EXPECT_FALSE(in.IsFailed());
    EXPECT_EQ(loaded, stored);
}

TEST(PlayStepTest, RejectsCardsOutsideThePack) {
    struct Case {
        int32_t color, value;
        bool ok;
    };
    // Colours 0 to 3 are tried at 2 and 14 and just outside, at 1 and 15; colour 4 takes 17 but
    // not 18.
    const Case cases[] = {
        {0, 2, true}, {3, 14, true}, {4, 17, true}, {5, 18, true},
        {0, 1, false}, {2, 15, false}, {4, 18, false}, {6, 3, false}, {-1, -1, false},
    };
    for (const Case& c : cases) {
        PlayStep step{1, 1, 0, {{c.color, c.value}}};
        CArchive ar;
        step.Serialize(ar);
        CArchive in(ar.Stored());
        PlayStep loaded;
        // Cleared after storing, so a bad-card entry found below comes from this case's load.
        platform::ClearDiagnostics();
        loaded.Serialize(in);
        EXPECT_EQ(in.IsFailed(), !c.ok) << c.color << "/" << c.value;
        EXPECT_EQ(platform::DiagnosticsContain("PlayStep: bad card"), !c.ok);
    }
}

TEST(PlayStepTest, RejectsCardCountBeyondTheData) {
    // The count says 3 but the eight bytes of only one card follow; even that whole card must not
    // be kept.
    const std::string data = ArchiveBytes({0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00});
    CArchive in(data);
    PlayStep loaded;
    loaded.Serialize(in);
    EXPECT_TRUE(in.IsFailed());
    EXPECT_TRUE(loaded.m_vecCards.empty());
}

} // namespace
