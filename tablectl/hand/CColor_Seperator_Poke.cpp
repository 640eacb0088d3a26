/*
 * Carries the clicked card's state over to later identical cards; with a limit of 2 and none
 * selected yet, the first joins and the second ends the loop before it is added.
 */
#include "tablectl/hand/CColor_Seperator_Poke.h"

void CColor_Seperator_Poke::SelectSameValue(int16_t index, int limit)
{
    const card* clicked = CardAt(index);
    if (clicked == nullptr) return;
    const card same = *clicked;
    const bool selected = IsSelected(index);
    int count = 0;
    for (int k = index + 1; k < GetCount(); ++k) {
        const auto idx = static_cast<int16_t>(k);
        if (!(*CardAt(idx) == same)) continue;
        if (!selected) {
            if (IsSelected(idx)) RemoveSelectedEntry(idx);
            continue;
        }
        if (IsSelected(idx)) continue;
        ++count;
        if (limit > 0 && count >= limit) return;
        AppendSelected(idx);
    }
}
