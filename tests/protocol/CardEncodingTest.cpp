/*
 * Tests the conversion between the card bytes of a message and card values made of a colour and a
 * number. One table of cards drives both directions. Other cases cover unreadable bytes,
 * impossible counts and fields of limited size. Conversion messages go through a handler that the
 * fixture installs, which collects them in g_messages for comparison.
 */
#include "protocol/CardEncoding.h"
#include "protocol/ConversionMessage.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because the handler is a plain function and has no object to keep state in.
std::vector<std::string> g_messages;

// The text arrives in GBK, while the expected strings in this file are UTF-8.
void RecordMessage(const std::string& text) { g_messages.push_back(platform::Utf8FromGbk(text)); }

class CardEncoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_messages.clear();
        SetConversionMessageHandler(RecordMessage);
    }
    // Without this the handler would stay installed for whatever test runs next.
    void TearDown() override { SetConversionMessageHandler(nullptr); }
};

struct CardCase {
    CardByte byte;
    card c;
};

// Every card both ways: the byte is rank × 4 + colour with the ace as rank 1.
const std::vector<CardCase>& EveryCard()
{
    static const std::vector<CardCase> cases = [] {
        // colour0 is the byte for colour 0, and the other colours follow it. The 9 of colour 2 is
        // 36 + 2 = 38. The ace has value 14 but the lowest byte, 4.
        const struct {
            int32_t nValue;
            CardByte colour0;
        } ranks[] = {{14, 4},  {2, 8},   {3, 12},  {4, 16},  {5, 20},  {6, 24}, {7, 28},
                     {8, 32},  {9, 36},  {10, 40}, {11, 44}, {12, 48}, {13, 52}};
        std::vector<CardCase> all;
        for (const auto& rank : ranks)
            for (int32_t colour = 0; colour < 4; ++colour)
                all.push_back({CardByte(rank.colour0 + colour), {colour, rank.nValue}});
        // The jokers take the bytes after the last king, 55, and have colours and values of their
        // own.
        all.push_back({56, {4, 17}});
        all.push_back({57, {5, 18}});
        return all;
    }();
    return cases;
}

TEST_F(CardEncoding, DecodesEveryCardAndBothJokers)
{
    for (const CardCase& c : EveryCard()) {
        std::vector<card> cards;
        EXPECT_EQ(FromCharsToCards(1, std::span(&c.byte, 1), cards), 1);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0], c.c) << int(c.byte);
    }
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(CardEncoding, EncodesEveryCardAndBothJokers)
{
    for (const CardCase& c : EveryCard()) {
        CardByte out[16] = {};
        // Starts at -1, so the test notices if the count is never written.
        int16_t nCount = -1;
        FromCardsToChars(nCount, out, {c.c});
        EXPECT_EQ(nCount, 1);
        EXPECT_EQ(out[0], c.byte) << c.c.m_nColor << "/" << c.c.m_nValue;
    }
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(CardEncoding, JokerColourOrValueAloneMakesTheJoker)
{
    CardByte out[4] = {};
    int16_t nCount = 0;
    // Each pair holds one card with only the joker's colour and one with only its value. The other
    // half, such as the 3 in {4, 3}, is ignored.
    FromCardsToChars(nCount, out, {{4, 3}, {0, 17}, {5, 3}, {1, 18}});
    EXPECT_EQ(nCount, 4);
    EXPECT_EQ(std::vector<CardByte>(out, out + 4), (std::vector<CardByte>{56, 56, 57, 57}));
}

TEST_F(CardEncoding, NoCardByteDecodesSilentlyToNoCard)
{
    // Zero is the proper byte for no card and gives no message, unlike 1 to 3 below.
    const CardByte bytes[] = {0, 4, 0};
    std::vector<card> cards;
    FromCharsToCards(3, bytes, cards);
    EXPECT_EQ(cards, (std::vector<card>{{-1, -1}, {0, 14}, {-1, -1}}));
    EXPECT_TRUE(g_messages.empty());
}

// A bad byte is shown and still gives a card: the no-card one.
TEST_F(CardEncoding, BadBytesAreShownAndDecodeToNoCard)
{
    // The valid bytes are 0 and 4 to 57. These lie just outside that range on both sides, with the
    // signed extremes added.
    const CardByte bad[] = {1, 2, 3, 58, 127, -1, -128};
    std::vector<card> cards;
    EXPECT_EQ(FromCharsToCards(int16_t(std::size(bad)), bad, cards), int16_t(std::size(bad)));
    EXPECT_EQ(cards, std::vector<card>(std::size(bad), card{-1, -1}));
    EXPECT_EQ(g_messages, (std::vector<std::string>{"FromCharsToCards:无效字符：1", "FromCharsToCards:无效字符：2",
                                                    "FromCharsToCards:无效字符：3", "FromCharsToCards:无效字符：58",
                                                    "FromCharsToCards:无效字符：127", "FromCharsToCards:无效字符：-1",
                                                    "FromCharsToCards:无效字符：-128"}));
}

TEST_F(CardEncoding, DecodingAppendsToTheVector)
{
    std::vector<card> cards = {{2, 9}};
    // 55 is 52 + 3, the king of colour 3, and it goes behind the card already in the vector.
    const CardByte bytes[] = {55};
    FromCharsToCards(1, bytes, cards);
    EXPECT_EQ(cards, (std::vector<card>{{2, 9}, {3, 13}}));
}

TEST_F(CardEncoding, DecodingReadsNoMoreThanTheField)
{
    const CardByte field[4] = {8, 9, 10, 11};
    // The declared count is limited to between 0 and the 4 bytes of the field: -5 reads none and
    // 16 reads four.
    struct Case {
        int16_t nCount;
        int16_t nRead;
    } cases[] = {{-5, 0}, {0, 0}, {3, 3}, {4, 4}, {16, 4}, {INT16_MAX, 4}};
    for (const Case& c : cases) {
        std::vector<card> cards;
        EXPECT_EQ(FromCharsToCards(c.nCount, field, cards), c.nRead) << c.nCount;
        EXPECT_EQ(cards.size(), size_t(c.nRead));
    }
}

// The no-card {-1, -1} comes out as 0xFF, with the message naming -1.
TEST_F(CardEncoding, NoCardEncodesAsFFWithMessage)
{
    CardByte out[2] = {};
    int16_t nCount = 0;
    FromCardsToChars(nCount, out, {{-1, -1}, {2, 14}});
    EXPECT_EQ(nCount, 2);
    // CardByte is signed, so without the cast this would compare -1 with 255.
    EXPECT_EQ(uint8_t(out[0]), 0xFF);
    // The ace of colour 2, 4 + 2, is still encoded after the bad card.
    EXPECT_EQ(out[1], 6);
    EXPECT_EQ(g_messages, (std::vector<std::string>{"FromCardsToChars:无效字符：-1"}));
}

TEST_F(CardEncoding, ListsOutsideOneTo54WriteNothingButReportTheirSize)
{
    // One value below the range and two above it, 55 being the first that is too large.
    for (size_t n : {size_t(0), size_t(55), size_t(60)}) {
        CardByte out[64] = {};
        int16_t nCount = -1;
        FromCardsToChars(nCount, out, std::vector<card>(n, card{0, 2}));
        EXPECT_EQ(nCount, int16_t(n));
        // The card {0, 2} would be written as 8, so 64 zeros mean that nothing was stored.
        EXPECT_EQ(std::count(std::begin(out), std::end(out), 0), 64) << n;
    }
}

TEST_F(CardEncoding, EncodingWritesNoMoreThanTheField)
{
    CardByte out[20] = {};
    const std::vector<card> cards(20, card{1, 3});
    int16_t nCount = 0;
    // The span covers 16 of the 20 bytes. The last four serve as a guard and must stay zero.
    FromCardsToChars(nCount, std::span(out, 16), cards);
    EXPECT_EQ(nCount, 16);
    // The 3 of colour 1 is 12 + 1 = 13.
    EXPECT_EQ(std::count(out, out + 16, 13), 16);
    EXPECT_EQ(std::count(out + 16, out + 20, 0), 4);
}

TEST_F(CardEncoding, WithoutAHandlerMessagesBecomeDiagnosticLines)
{
    // Takes out the handler that SetUp installed, so the message has to go elsewhere.
    SetConversionMessageHandler(nullptr);
    platform::ClearDiagnostics();
    const CardByte bad[] = {-5};
    std::vector<card> cards;
    FromCharsToCards(1, bad, cards);
    EXPECT_TRUE(platform::DiagnosticsContain("FromCharsToCards:无效字符：-5"));
    EXPECT_TRUE(g_messages.empty());
}

} // namespace
