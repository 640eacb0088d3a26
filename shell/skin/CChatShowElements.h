#pragma once
// The chat element: three numbers and eight GDI objects for the chat control, and the chat
// control's windows for the skin's changes. Nothing in this program loads them, so they
// stay 0 and null.

#include "shell/skin/CMFCShowElement.h"

#include <array>
#include <cstdint>

class CChatShowElements : public CMFCShowElement {
public:
    static constexpr size_t kValues = 3;
    static constexpr size_t kObjects = 8;

    int32_t GetValue(size_t index) const { return m_values.at(index); }
    HANDLE GetObject(size_t index) const { return m_objects.at(index); }

private:
    std::array<int32_t, kValues> m_values{};
    std::array<HANDLE, kObjects> m_objects{};
};
