/*
 * Passes the table's calls on to one hand object, whose class the first CreatePoke picks from the
 * poke type. Before that no hand changes and queries return zero, false or an empty list, though
 * SetTrump still stores its globals. Adding, removing and clearing cards also rebuild the hand's
 * group list, because it is derived from the cards.
 */
#include "tablectl/hand/CPokeHand.h"

#include "tablectl/hand/CColor_Seperator_Poke.h"
#include "tablectl/hand/CMix_Poke.h"
#include "tablectl/hand/CNmgA_Poke.h"
#include "tablectl/hand/CRealJoke_Poke.h"
#include "tablectl/hand/CRoyal_Poke.h"
#include "tablectl/hand/CThree_Five_Poke1.h"
#include "tablectl/hand/CValue_Seperator_Poke.h"
#include "tablectl/hand/CWind_Poke.h"
#include "tablectl/hand/CardOrder.h"

#include <utility>

namespace {

// Gives every hand class a factory of the same signature, so the table can hold them as plain
// function pointers.
template <class Poke>
std::unique_ptr<CCommPoke> Make()
{
    return std::make_unique<Poke>();
}

// The poke types with a hand class of their own; every other type is grouped by colour.
constexpr std::pair<uint16_t, std::unique_ptr<CCommPoke> (*)()> kPokeClasses[] = {
    {2, &Make<CValue_Seperator_Poke>}, {3, &Make<CThree_Five_Poke>}, {8, &Make<CWind_Poke>},
    {9, &Make<CMix_Poke>},             {10, &Make<CRealJoke_Poke>},  {11, &Make<CThree_Five_Poke1>},
    {12, &Make<CRoyal_Poke>},          {14, &Make<CNmgA_Poke>},
};

std::unique_ptr<CCommPoke> MakePoke(uint16_t type)
{
    for (const auto& [known, make] : kPokeClasses) {
        if (known == type) return make();
    }
    return std::make_unique<CColor_Seperator_Poke>();
}

} // namespace

void CPokeHand::CreatePoke(uint16_t type, int16_t xinter, int16_t yinter, int16_t raise, int16_t mode,
                           int16_t backColumn, uint32_t colour, HBITMAP back, HBITMAP face)
{
    // A second call keeps the class of the first and only sets the hand up again.
    if (!m_pPoke) {
        m_pPoke = MakePoke(type);
        // The window is handed over only when the hand is made; a later SetHwnd does not reach it.
        m_pPoke->SetOwnerWnd(m_hWnd);
    }
    // This replaces the type the constructor set, so after a second call the stored type can
    // differ from the class in use.
    m_pPoke->SetPokeType(type);
    m_pPoke->Init(xinter, yinter, raise, mode, backColumn, colour, back, face);
}

void CPokeHand::Draw(CDC& dc, const RECT& rect)
{
    if (m_pPoke && m_pPoke->Visible()) m_pPoke->Draw(dc, rect);
}

void CPokeHand::SetBitmaps(HBITMAP first, HBITMAP second)
{
    if (m_pPoke) m_pPoke->SetExtraBitmaps(first, second);
}

void CPokeHand::SetBkBitmap(HBITMAP bitmap)
{
    // The hand owns the new brush and deletes its previous one; the bitmap stays the caller's.
    if (m_pPoke && bitmap != nullptr) m_pPoke->SetBkBrush(CreatePatternBrush(bitmap));
}

void CPokeHand::AddCard(int16_t value, int16_t colour)
{
    if (!m_pPoke) return;
    AddCardUnsorted(value, colour);
    m_pPoke->Sort();
}

void CPokeHand::AddCardUnsorted(int16_t value, int16_t colour)
{
    if (!m_pPoke) return;
    // The card takes its colour first, the reverse of this method's parameters.
    const card c{colour, value};
    m_pPoke->AddCards(1, &c);
    m_pPoke->RebuildGroups();
}

void CPokeHand::RemoveCard(int16_t value, int16_t colour)
{
    if (!m_pPoke) return;
    m_pPoke->RemoveCard(colour, value);
    m_pPoke->RebuildGroups();
}

bool CPokeHand::GetCard(int16_t index, uint16_t& value, uint16_t& colour) const
{
    const card* c = m_pPoke ? m_pPoke->CardAt(index) : nullptr;
    if (c == nullptr) return false;
    // The outputs are unsigned, so a value or colour of -1 comes out as 65535.
    value = static_cast<uint16_t>(c->m_nValue);
    colour = static_cast<uint16_t>(c->m_nColor);
    return true;
}

uint16_t CPokeHand::GetCount() const
{
    return m_pPoke ? m_pPoke->GetCount() : 0;
}

std::vector<int16_t> CPokeHand::GetSelectedIndices() const
{
    if (!m_pPoke) return {};
    // The caller gets a copy, which later clicks do not change.
    return m_pPoke->Selection();
}

void CPokeHand::Clear()
{
    if (!m_pPoke) return;
    m_pPoke->ClearCards();
    m_pPoke->RebuildGroups();
    m_pPoke->ClearCaption();
}

void CPokeHand::SetBkColor(uint32_t colour)
{
    if (!m_pPoke) return;
    m_pPoke->SetBkBrush(CreateSolidBrush(colour));
    m_pPoke->SetBkColor(colour);
}

void CPokeHand::SetVertical(int16_t v)
{
    // Any value other than the current one inverts it, so 2 acts as a toggle.
    if (m_pPoke && v != static_cast<int16_t>(m_pPoke->Vertical())) m_pPoke->SetVertical(!m_pPoke->Vertical());
}

PokeSize CPokeHand::GetSize()
{
    if (!m_pPoke) return {};
    // SetSeparator leaves the group list as it was, so the list is brought up to date before
    // measuring.
    m_pPoke->RebuildGroups();
    return m_pPoke->CalcSize();
}

void CPokeHand::SetTrump(uint16_t level, uint16_t sortWithColour)
{
    // A nonzero argument leaves the flag as it is; it does not set it. Flag and level are global,
    // but only this hand is sorted again here.
    if (sortWithColour == 0) g_bSortWithColour = 0;
    g_nLevelValue = static_cast<int16_t>(level);
    if (m_pPoke) m_pPoke->Sort();
}

void CPokeHand::ClearSelection()
{
    if (m_pPoke) m_pPoke->ClearSelection();
}

uint16_t CPokeHand::GetSelectedCount() const
{
    return m_pPoke ? static_cast<uint16_t>(m_pPoke->Selection().size()) : 0;
}

void CPokeHand::SetSeparator(uint16_t v)
{
    // Only 1 turns the separator on; any other value turns it off, unlike the toggling in
    // SetVertical.
    if (m_pPoke) m_pPoke->SetSeparator(v == 1);
}

void CPokeHand::SelectGroup(int16_t index, int limit)
{
    if (m_pPoke && m_pPoke->CardAt(index) != nullptr) m_pPoke->SelectSameValue(index, limit);
}

void CPokeHand::SetRaiseHeight(uint16_t raise)
{
    if (m_pPoke) m_pPoke->SetRaise(static_cast<int16_t>(raise));
}

void CPokeHand::ClickAt(int16_t x, int16_t y)
{
    // Clicks select only in a horizontal hand whose mode is below 10.
    if (!m_pPoke || m_pPoke->Vertical() || m_pPoke->Mode() >= 10) return;
    const int16_t i = m_pPoke->HitTest(x, y);
    if (i < 0) return;
    m_pPoke->ToggleSelect(static_cast<uint16_t>(i));
    // The clicked card has already been toggled when the hand class extends the selection. In a
    // CNmgA_Poke hand the trump ace is not extended, so its click changes that card alone.
    SelectGroup(i, -1);
}
