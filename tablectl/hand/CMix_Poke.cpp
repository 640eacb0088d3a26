/*
 * Paints faces and backs in one buffered pass, with IsHidden choosing between them for each card.
 */
#include "tablectl/hand/CMix_Poke.h"

int CMix_Poke::Draw(CDC& dc, const RECT& rect)
{
    EnsureMemDC(dc);
    if (!m_pBackDC) {
        m_pBackDC = std::make_unique<CDC>();
        m_pBackDC->CreateCompatibleDC(&dc);
    }
    DrawRow(dc, static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top));
    return 0;
}

bool CMix_Poke::DrawRow(CDC& dc, int16_t x, int16_t y)
{
    // Draw makes this context, so a DrawRow before the first Draw paints nothing and returns
    // false.
    if (!m_pBackDC) return false;
    return DrawBufferedRow(dc, x, y, *m_pBackDC, RowRaise::None, [this](int16_t i) { return IsHidden(i); });
}

bool CMix_Poke::IsHidden(int16_t index) const
{
    const card* c = CardAt(index);
    return c != nullptr && (c->m_nColor == -1 || c->m_nValue == -1);
}
