#pragma once
// Surfaces written as rows of letters, one per pixel, so pixel-exact expectations read as pictures.

#include <map>
#include <string>
#include <vector>

#include "platform/gfx/Surface.h"

// Each pixel becomes the letter its value is mapped to, '?' when it has none.
inline std::vector<std::string> Picture(const platform::Surface& s, const std::map<uint32_t, char>& letters)
{
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (uint32_t p : s.Row(y)) {
            auto it = letters.find(p);
            row += it == letters.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}
