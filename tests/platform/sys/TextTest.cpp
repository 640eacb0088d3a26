/*
 * Checks the conversions between UTF-8 and GBK and the helpers that cut, count and copy GBK text.
 * A Chinese character takes two bytes there, so most cases ask what happens when a limit falls
 * between them.
 */
#include "platform/sys/Text.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(GbkText, KnownFaceNameBytes)
{
    EXPECT_EQ(gbk(u8"宋体"), std::string("\xCB\xCE\xCC\xE5"));
    // Equal addresses mean that gbk hands out one stored string for the same text.
    EXPECT_EQ(&gbk(u8"宋体"), &gbk(u8"宋体"));
}

TEST(GbkText, RoundTripsThroughUtf8)
{
    const char8_t* texts[] = {u8"", u8"abc", u8"不符合出牌规则", u8"网络故障,重连服务器", u8"大家 mixed 文字 123"};
    for (const char8_t* text : texts) {
        std::string utf8(reinterpret_cast<const char*>(text));
        EXPECT_EQ(Utf8FromGbk(GbkFromUtf8(utf8)), utf8);
    }
}

TEST(GbkText, InvalidBytesBecomeQuestionMarks)
{
    // The literal is split because "\xFFb" would read as a single hex escape.
    EXPECT_EQ(GbkFromUtf8("a\xFF" "b"), "a?b");
    EXPECT_EQ(Utf8FromGbk("a\x81"), "a?");
}

TEST(GbkText, CutKeepsWholeCharactersOnly)
{
    std::string text = "a" + gbk(u8"宋体") + "b"; // 1 + 2 + 2 + 1 bytes
    struct Case { size_t max; size_t kept; };
    // With max 2 the limit falls inside the character at bytes 1 and 2, so 1 byte is kept.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{4, 3}, Case{5, 5}, Case{6, 6}, Case{99, 6}})
        EXPECT_EQ(GbkCut(text, c.max).size(), c.kept) << "max " << c.max;
    EXPECT_EQ(GbkCut("\xCB", 5), ""); // a lone lead byte at the end is no character
}

TEST(GbkText, CountsCharacters)
{
    EXPECT_EQ(GbkCharCount(""), 0u);
    EXPECT_EQ(GbkCharCount("a" + gbk(u8"宋体") + "b"), 4u);
}

TEST(GbkText, FieldReadStopsAtTerminatorOrFieldEnd)
{
    const char terminated[6] = {'a', 'b', '\0', 'x', 'y', 'z'};
    // There is no terminator, so the array's own size has to end the read.
    const char full[3] = {'a', 'b', 'c'};
    EXPECT_EQ(ReadTextField(terminated), "ab");
    EXPECT_EQ(ReadTextField(full), "abc");
}

TEST(GbkText, FieldWriteCutsOnBoundaryAndTerminates)
{
    char field[4];
    WriteTextField(field, "a" + gbk(u8"宋体"));
    EXPECT_EQ(std::string(field, 4), std::string("a\xCB\xCE\0", 4));
    // Three bytes remain beside the terminator and the second character needs bytes 3 and 4, so it
    // goes; the leftover byte of the earlier text must become zero.
    WriteTextField(field, gbk(u8"宋体"));
    EXPECT_EQ(std::string(field, 4), std::string("\xCB\xCE\0\0", 4));
}

TEST(GbkText, EqualsNoCaseComparesAsciiLetters)
{
    EXPECT_TRUE(EqualsNoCase("RegServer", "regserver"));
    EXPECT_FALSE(EqualsNoCase("RegServer", "RegServer extra"));
}

} // namespace
