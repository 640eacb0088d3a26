/*
 * Stores a play step in an archive and loads it back in the same order: hand, trick, seat, card
 * count, then colour and value of each card. Loading stops at the first card that is not in the
 * pack.
 */
#include "core/PlayStep.h"

#include "core/CArchive.h"
#include "platform/sys/Diagnostics.h"

namespace {

// A card of the pack: a colour 0 to 3 with a value 2 to 14, or one of the two jokers.
bool IsPackCard(const card& c) {
    if (c.m_nColor >= 0 && c.m_nColor <= 3)
        return c.m_nValue >= 2 && c.m_nValue <= 14;
    // Each joker's colour fixes its value: 4/17 and 5/18 pass, 4/18 does not.
    return (c.m_nColor == 4 && c.m_nValue == 17) || (c.m_nColor == 5 && c.m_nValue == 18);
}

} // namespace

void PlayStep::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nHandNo << m_nTrickNo << m_nSeat << static_cast<int32_t>(m_vecCards.size());
        for (const card& c : m_vecCards)
            ar << c.m_nColor << c.m_nValue;
        return;
    }
    ar >> m_nHandNo >> m_nTrickNo >> m_nSeat;
    m_vecCards.clear();
    const size_t count = ar.ReadCount(sizeof(card));
    for (size_t i = 0; i < count; ++i) {
        card c;
        ar >> c.m_nColor >> c.m_nValue;
        // Tested before the card check, so a failed read is not reported as a bad card; cards read
        // earlier stay in the vector.
        if (ar.IsFailed())
            return;
        if (!IsPackCard(c)) {
            platform::Diag("PlayStep: bad card %d/%d", c.m_nColor, c.m_nValue);
            ar.Fail();
            return;
        }
        m_vecCards.push_back(c);
    }
}
