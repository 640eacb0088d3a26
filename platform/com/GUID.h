#pragma once
// A 128-bit class, interface or library identifier, written as the registry writes it:
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    friend bool operator==(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;

constexpr GUID GUID_NULL{};
constexpr IID IID_NULL{};

namespace platform {

namespace detail {
constexpr int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace detail

// Reads the braced form; nothing for anything else (no other spelling is accepted).
constexpr std::optional<GUID> ParseGuid(std::string_view text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    constexpr int dashes[] = {9, 14, 19, 24};
    uint8_t bytes[16] = {};
    int n = 0;
    for (int i = 1; i < 37; ++i) {
        if (i == dashes[0] || i == dashes[1] || i == dashes[2] || i == dashes[3]) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int hi = detail::HexDigit(text[i]), lo = detail::HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0 || i + 1 == dashes[0] || i + 1 == dashes[1] || i + 1 == dashes[2] || i + 1 == dashes[3])
            return std::nullopt;
        bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
        ++i;
    }
    GUID g;
    g.Data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    g.Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    g.Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    return g;
}

// A fixed identifier of the system, checked while compiling:
// constexpr CLSID CLSID_Table = MakeGuid("{...}").
consteval GUID MakeGuid(std::string_view text)
{
    auto g = ParseGuid(text);
    if (!g) throw "MakeGuid: not a braced identifier";
    return *g;
}

// The braced form in upper case, as the registry keys spell it.
std::string FormatGuid(const GUID& guid);

} // namespace platform
