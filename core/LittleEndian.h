#pragma once

#include <cstdint>
#include <cstring>

// Fields of binary files in little-endian order, byte by byte, so that neither the host's byte
// order nor a struct's layout ever reaches a file.
namespace LittleEndian {

// An unsigned integer, least significant byte first.
template <typename Unsigned>
void PutBits(Unsigned bits, unsigned char* out)
{
    for (size_t i = 0; i < sizeof bits; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

template <typename Unsigned>
Unsigned GetBits(const unsigned char* in)
{
    Unsigned bits = 0;
    for (size_t i = sizeof bits; i-- > 0;)
        bits = static_cast<Unsigned>((bits << 8) | in[i]);
    return bits;
}

// A value stored as the bits of an unsigned integer of its size: IEEE 754 for a double, two's
// complement for a signed integer.
template <typename Value, typename Unsigned>
void PutAs(Value value, unsigned char* out)
{
    static_assert(sizeof(Value) == sizeof(Unsigned), "one size");
    Unsigned bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutBits(bits, out);
}

template <typename Value, typename Unsigned>
Value GetAs(const unsigned char* in)
{
    static_assert(sizeof(Value) == sizeof(Unsigned), "one size");
    const Unsigned bits = GetBits<Unsigned>(in);
    Value value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void PutDouble(double value, unsigned char* out)
{
    PutAs<double, uint64_t>(value, out);
}

inline double GetDouble(const unsigned char* in)
{
    return GetAs<double, uint64_t>(in);
}

inline void PutInt32(int32_t value, unsigned char* out)
{
    PutAs<int32_t, uint32_t>(value, out);
}

inline int32_t GetInt32(const unsigned char* in)
{
    return GetAs<int32_t, uint32_t>(in);
}

}  // namespace LittleEndian
