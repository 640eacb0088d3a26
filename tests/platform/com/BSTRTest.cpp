/*
 * Checks how BSTR strings are laid out and freed, and how VARIANTs carry them. A BSTR has its byte
 * count in front and a NUL behind, and null counts as an empty string. The VARIANT tests then
 * cover deep copying and the types chosen for event arguments.
 */
#include "platform/com/BSTR.h"

#include "platform/com/VARIANT.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(BSTR, KeepsByteCountBeforeTheCharactersAndANulAfter)
{
    const char gbk[] = "\xC4\xE3\xBA\xC3"; // two GBK characters, four bytes
    BSTR text = SysAllocString(gbk);
    ASSERT_NE(text, nullptr);
    uint32_t count = 0;
    // The count lies in the four bytes just before the characters. It counts bytes, so the two
    // characters give 4.
    std::memcpy(&count, text - 4, 4);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(SysStringLen(text), 4u);
    EXPECT_STREQ(text, gbk);
    SysFreeString(text);
}

TEST(BSTR, HoldsEmbeddedNulsAndNullIsEmpty)
{
    BSTR text = SysAllocStringLen("a\0b", 3);
    EXPECT_EQ(SysStringLen(text), 3u);
    // Comparing four bytes for a length of three takes in the terminating NUL as well.
    EXPECT_EQ(std::memcmp(text, "a\0b\0", 4), 0);
    SysFreeString(text);
    EXPECT_EQ(SysAllocString(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(VARIANT, CopyDuplicatesTextAndClearFreesIt)
{
    VARIANT source;
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocString("table");
    VARIANT copy;
    ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
    EXPECT_NE(copy.bstrVal, source.bstrVal);
    EXPECT_STREQ(copy.bstrVal, "table");
    VariantClear(&source);
    EXPECT_EQ(source.vt, VT_EMPTY);
    // Read after the source is cleared, so a copy that shared the source's pointer would show
    // freed memory here.
    EXPECT_STREQ(copy.bstrVal, "table");
    VariantClear(&copy);
}

TEST(VARIANT, EventArgumentsKeepTheirWidths)
{
    EXPECT_EQ(VariantOf(int16_t(-2)).vt, VT_I2);
    EXPECT_EQ(VariantOf(int16_t(-2)).iVal, -2);
    EXPECT_EQ(VariantOf(int32_t(70000)).vt, VT_I4);
    // 70000 does not fit in 16 bits, so a narrowed value would come back changed.
    EXPECT_EQ(VariantOf(int32_t(70000)).lVal, 70000);
    int cards[2] = {};
    VARIANT address = VariantOf(static_cast<const void*>(cards));
    EXPECT_EQ(address.vt, VT_PTR);
    EXPECT_EQ(address.byref, cards);
}

} // namespace
