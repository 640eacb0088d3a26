/*
 * Converts card lists to and from wire bytes. The two list functions bound the count and pass each
 * element through CardFromByte or ByteFromCard, which report a bad value and still return one, so
 * a bad card does not stop the list.
 */
#include "protocol/CardEncoding.h"

#include <algorithm>

#include "platform/sys/Text.h"
#include "protocol/ConversionMessage.h"

namespace {

card CardFromByte(CardByte b)
{
    if (b == 0)
        return {};
    if (b == CARD_SMALL_JOKER)
        return {4, 17};
    if (b == CARD_BIG_JOKER)
        return {5, 18};
    if (b >= 4 && b <= 55) {
        // Byte 23 gives value 5 and colour 3; byte 4 gives value 1, the ace, which is held as 14.
        const int32_t nValue = b >> 2;
        return {b & 3, nValue == 1 ? 14 : nValue};
    }
    ShowConversionMessage(platform::gbk(u8"FromCharsToCards:无效字符：%d").c_str(), int(b));
    return {};
}

CardByte ByteFromCard(const card& c)
{
    if (c.m_nColor == 4 || c.m_nValue == 17)
        return CARD_SMALL_JOKER;
    if (c.m_nColor == 5 || c.m_nValue == 18)
        return CARD_BIG_JOKER;
    const uint32_t nRank = c.m_nValue == 14 ? 1u : uint32_t(c.m_nValue);
    // An OR rather than a sum, so that the no-card {-1, -1} comes out as 0xFF.
    const CardByte b = CardByte((nRank * 4u) | uint32_t(c.m_nColor));
    // The no-card's 0xFF is -1 as a signed byte, so it is reported here and still returned.
    if (b < 4 || b > CARD_BIG_JOKER)
        ShowConversionMessage(platform::gbk(u8"FromCardsToChars:无效字符：%d").c_str(), int(b));
    return b;
}

} // namespace

int16_t FromCharsToCards(int16_t nCount, std::span<const CardByte> chars, std::vector<card>& cards)
{
    const size_t n = std::min(size_t(std::max<int16_t>(nCount, 0)), chars.size());
    for (size_t i = 0; i < n; ++i)
        cards.push_back(CardFromByte(chars[i]));
    return int16_t(n);
}

void FromCardsToChars(int16_t& nCount, std::span<CardByte> chars, const std::vector<card>& cards)
{
    nCount = int16_t(std::min<size_t>(cards.size(), INT16_MAX));
    // A list of 60 cards writes no bytes, yet nCount stays 60.
    if (nCount <= 0 || nCount > kMaxCardList)
        return;
    nCount = int16_t(std::min<size_t>(size_t(nCount), chars.size()));
    for (int16_t i = 0; i < nCount; ++i)
        chars[i] = ByteFromCard(cards[i]);
}
