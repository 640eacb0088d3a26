#pragma once
// Builds one packet of the local-server wire: integers little-endian, records as their bytes.

#include <cstddef>
#include <string>
#include <type_traits>

class CWireWriter {
public:
    template <class T>
        requires std::is_integral_v<T>
    void Put(T value)
    {
        using U = std::make_unsigned_t<T>;
        U bits = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i) m_bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    void PutBytes(const void* data, size_t size) { m_bytes.append(static_cast<const char*>(data), size); }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
