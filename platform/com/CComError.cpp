/*
 * Turns failed results into exceptions whose text names the code and interface; success codes,
 * S_FALSE included, pass through.
 */
#include "platform/com/CComError.h"

#include <cstdio>

namespace {

std::string Describe(HRESULT hr, const IID& iid)
{
    char text[96];
    // E_POINTER, for example, prints as 0x80004003.
    std::snprintf(text, sizeof text, "COM error 0x%08X in %s", static_cast<unsigned>(hr),
                  platform::FormatGuid(iid).c_str());
    return text;
}

} // namespace

CComError::CComError(HRESULT hr, const IID& iid) : std::runtime_error(Describe(hr, iid)), m_hr(hr), m_iid(iid) {}

void CheckHResult(HRESULT hr, const IID& iid)
{
    if (FAILED(hr)) throw CComError(hr, iid);
}
