#pragma once
// Automation strings. Here a BSTR holds GBK bytes, as every text inside the system: a
// 32-bit byte count sits just before the characters, which are followed by a NUL; the
// pointer addresses the first character, so a BSTR reads as a plain C string too.

#include "platform/sys/WinTypes.h"

#include <string_view>

using BSTR = char*;

// Null for a null text.
BSTR SysAllocString(const char* text);
BSTR SysAllocStringLen(const char* text, UINT length);
inline BSTR SysAllocString(std::string_view text) { return SysAllocStringLen(text.data(), UINT(text.size())); }
void SysFreeString(BSTR text);
// The byte count (0 for null).
UINT SysStringLen(BSTR text);

// An automation string owned for the length of a call: the text, converted on use.
class CComBSTR {
public:
    explicit CComBSTR(std::string_view text) : m_text(SysAllocString(text)) {}
    CComBSTR(const CComBSTR&) = delete;
    CComBSTR& operator=(const CComBSTR&) = delete;
    ~CComBSTR() { SysFreeString(m_text); }

    operator BSTR() const { return m_text; }

private:
    BSTR m_text = nullptr;
};
