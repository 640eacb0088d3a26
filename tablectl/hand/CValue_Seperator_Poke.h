#pragma once
// A hand grouped by runs of equal value: the form of every hand this control shows.

#include "tablectl/hand/CCommPoke.h"

#include <cstdint>
#include <vector>

class CValue_Seperator_Poke : public CCommPoke {
public:
    CValue_Seperator_Poke();

    void RebuildGroups() override;
    int16_t GroupIndexOf(uint16_t key) const override;
    int16_t GroupCount() const override;
    int16_t GroupsBetween(int16_t i, int16_t j) const override;

protected:
    // The value of each group in display order.
    const std::vector<int16_t>& GroupValues() const { return m_vecGroupValues; }
    std::vector<int16_t>& GroupValues() { return m_vecGroupValues; }

private:
    std::vector<int16_t> m_vecGroupValues;
};
