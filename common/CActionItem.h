#pragma once
// One magic action of the catalogue; the card-table control reads it in place by address.

#include <cstdint>
#include <string>

struct CActionItem {
    int32_t m_nId = 0;   // the action's id in the catalogue
    int16_t m_nType = 0; // the number of the type section it came from
    std::string m_bstrName;
    std::string m_bstrExtra;
    std::string m_bstrPreview; // path of the preview picture
    std::string m_bstrSwf;     // path of the movie
    std::string m_bstrPrice;
    int32_t m_nValue1 = 255;
    int32_t m_nValue2 = 1;
    int32_t m_nValue3 = 0;
    int32_t m_nShowWidth = 250; // the animation's size in pixels
    int32_t m_nShowHeight = 250;
};
