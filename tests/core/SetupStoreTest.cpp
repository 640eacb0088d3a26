/*
 * Checks the store's defaults, its two person searches and the level name derived from a score.
 * The tests fill the store's public members directly and then call one method, so no test depends
 * on another. Levels are bands of the score whose upper limits double, counted in steps of
 * m_nScorePerLevel; SetLevelName picks the name by band number.
 */
#include "core/SetupStore.h"

#include "platform/sys/Text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The store owns the person. Each one is allocated separately, so the returned pointer stays valid
// when m_persons grows with later calls.
TablePerson* Add(SetupStore& store, uint32_t id, int16_t desk, int16_t seat, int16_t status)
{
    auto person = std::make_unique<TablePerson>();
    person->id = id;
    person->deskno = desk;
    person->seatno = seat;
    person->status = status;
    store.m_persons.push_back(std::move(person));
    return store.m_persons.back().get();
}

TEST(SetupStore, StartsWithTheDefaults)
{
    SetupStore store;
    EXPECT_EQ(store.m_nSubType, 1);
    EXPECT_EQ(store.m_bIsPlayer, 1);
    EXPECT_EQ(store.m_bReview, 0);
    EXPECT_EQ(store.m_nSeatNum, 0);
    EXPECT_EQ(store.m_nFontCharset, 1);
    // The expected text is converted from UTF-8 first, since the store holds GBK bytes.
    EXPECT_EQ(store.m_strFontName, platform::gbk(u8"宋体"));
    EXPECT_EQ(store.m_pMe, nullptr);
    EXPECT_EQ(store.m_connectSettings.m_nServerPort, 0);
    EXPECT_EQ(std::string(store.m_szPersonListCaptions[0]), platform::gbk(u8"用户名"));
    EXPECT_EQ(std::string(store.m_szPersonListCaptions[3]), platform::gbk(u8"是否会员"));
}

TEST(SetupStore, FindPersonBySeatTakesTheFirstWithSeatAndStatus)
{
    SetupStore store;
    Add(store, 1, 0, 2, 5);
    TablePerson* first = Add(store, 2, 0, 2, 4);
    Add(store, 3, 1, 2, 4);
    int index = -1;
    // Person 1 has the seat but status 5, so the search goes on to index 1. Person 3 also matches
    // but comes later, and its other desk plays no part.
    EXPECT_EQ(store.FindPersonBySeat(2, 4, &index), first);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(store.FindPersonBySeat(3, 4), nullptr);
    EXPECT_EQ(store.FindPersonBySeat(2, 3), nullptr);
}

TEST(SetupStore, FindPersonMatchesDesksOnlyInTheDoubleStyleOutsideReview)
{
    SetupStore store;
    TablePerson* desk0 = Add(store, 1, 0, 1, 4);
    TablePerson* desk1 = Add(store, 2, 1, 1, 4);
    // Desk 1 is asked for, yet the person at desk 0 is found: the desk argument is ignored until
    // m_bDoubleStyle is set.
    EXPECT_EQ(store.FindPerson(1, 1, 4), desk0);
    store.m_bDoubleStyle = 1;
    EXPECT_EQ(store.FindPerson(1, 1, 4), desk1);
    EXPECT_EQ(store.FindPerson(2, 1, 4), nullptr);
    // Review switches the desk check off again even though the double style is still on.
    store.m_bReview = 1;
    EXPECT_EQ(store.FindPerson(1, 1, 4), desk0);
}

TEST(SetupStore, LevelBandsDoubleFromTheScorePerLevel)
{
    SetupStore store;
    store.m_nScorePerLevel = 100;
    for (int i = 0; i < 10; ++i) store.m_levelNames.push_back("L" + std::to_string(i));
    struct Case {
        int32_t score;
        const char* level;
    } cases[] = {
        {-5, "L0"},     {0, "L0"},       {99, "L0"},      {100, "L1"},     {199, "L1"},
        {200, "L2"},    {399, "L2"},     {400, "L3"},     {6399, "L6"},    {6400, "L7"},
        {12799, "L7"},  {12800, "L8"},   {25599, "L8"},   {25600, "L9"},   {INT32_MAX, "L9"},
    };
    // With a step of 100, band 1 starts at 100, band 2 at 200, band 3 at 400, and so on up to band
    // 9 at 25600. Negative scores fall into band 0.
    for (const Case& c : cases) {
        TablePerson person;
        person.gamescore = c.score;
        store.SetLevelName(&person);
        EXPECT_STREQ(person.level_name, c.level) << c.score;
    }
}

TEST(SetupStore, LevelBandArithmeticDoesNotWrapForLargeSteps)
{
    SetupStore store;
    store.m_nScorePerLevel = 100000000; // 256 steps overflow 32 bits
    for (int i = 0; i < 10; ++i) store.m_levelNames.push_back("L" + std::to_string(i));
    TablePerson person;
    // This is 20 steps, which lies between 16 and 32 and so gives band 5.
    person.gamescore = 2000000000;
    store.SetLevelName(&person);
    EXPECT_STREQ(person.level_name, "L5");
}

TEST(SetupStore, LevelNameKeptWithoutANameForTheBandOrWithoutAStep)
{
    SetupStore store;
    store.m_levelNames = {"L0", "L1"};
    TablePerson person;
    std::strcpy(person.level_name, "old");
    person.gamescore = 500;
    store.SetLevelName(&person);
    EXPECT_STREQ(person.level_name, "L0"); // no step: band 0

    store.m_nScorePerLevel = 100; // band 3 has no name
    std::strcpy(person.level_name, "old");
    store.SetLevelName(&person);
    EXPECT_STREQ(person.level_name, "old");
}

TEST(SetupStore, LevelNameIsCutToTheField)
{
    SetupStore store;
    store.m_levelNames = {std::string(60, 'x')};
    TablePerson person;
    store.SetLevelName(&person);
    // One byte of the field stays free for the closing zero.
    EXPECT_EQ(std::string(person.level_name), std::string(sizeof person.level_name - 1, 'x'));
}

} // namespace
