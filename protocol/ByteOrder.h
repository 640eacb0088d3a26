#pragma once
// Network byte order (big-endian) of the game-server protocol, and the loads and stores
// of integers at unaligned places in a byte buffer.

#include <bit>
#include <cstdint>
#include <cstring>

constexpr uint16_t HostToNet16(uint16_t v)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap16(v);
    return v;
}
constexpr uint32_t HostToNet32(uint32_t v)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap32(v);
    return v;
}
constexpr uint16_t NetToHost16(uint16_t v) { return HostToNet16(v); }
constexpr uint32_t NetToHost32(uint32_t v) { return HostToNet32(v); }

// In-place conversion of a record field of 16 or 32 bits, signed or not.
template <class T>
void NetToHostField(T& field)
{
    static_assert(sizeof(T) == 2 || sizeof(T) == 4);
    if constexpr (sizeof(T) == 2)
        field = static_cast<T>(NetToHost16(static_cast<uint16_t>(field)));
    else
        field = static_cast<T>(NetToHost32(static_cast<uint32_t>(field)));
}
template <class T>
void HostToNetField(T& field) { NetToHostField(field); }
template <class... T>
void NetToHostFields(T&... fields) { (NetToHostField(fields), ...); }
template <class... T>
void HostToNetFields(T&... fields) { (HostToNetField(fields), ...); }

inline void StoreNet16(uint8_t* p, uint16_t v)
{
    v = HostToNet16(v);
    std::memcpy(p, &v, 2);
}
inline void StoreNet32(uint8_t* p, uint32_t v)
{
    v = HostToNet32(v);
    std::memcpy(p, &v, 4);
}
inline uint16_t LoadNet16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return NetToHost16(v);
}
inline uint32_t LoadNet32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return NetToHost32(v);
}
