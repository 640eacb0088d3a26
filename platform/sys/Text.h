#pragma once
// GBK text: the system's encoding inside, on the wire and in files; UTF-8 only at the
// edges where text is drawn or typed.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Converts a UTF-8 literal to GBK once and keeps the result; the same literal always
// yields the same string object.
const std::string& gbk(std::u8string_view utf8);

// Conversions; characters with no counterpart become '?'. Invalid input never throws.
std::string GbkFromUtf8(std::string_view utf8);
std::string Utf8FromGbk(std::string_view gbk);

// Length of the GBK character that starts with this lead byte: 1 or 2.
inline size_t GbkCharLength(unsigned char lead) { return lead >= 0x81 && lead <= 0xFE ? 2 : 1; }

// The longest prefix of at most maxBytes that does not split a double-byte character.
std::string_view GbkCut(std::string_view text, size_t maxBytes);
// Number of characters (a double-byte character counts one).
size_t GbkCharCount(std::string_view text);

// Reads a fixed-size text field: up to the first NUL or the end of the field, never past it.
std::string ReadTextField(std::span<const char> field);
// Writes text into a fixed-size field: cut on a character boundary so that a NUL fits,
// zero-terminated and zero-filled. An empty field is left alone.
void WriteTextField(std::span<char> field, std::string_view text);

// Case-insensitive comparison of ASCII letters (the Windows way for switches, INI keys).
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace platform
