#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One typed value of the per-user settings store: a text, a 32-bit number or raw bytes.
struct RegistryValue
{
    enum class Type
    {
        String,
        Dword,
        Binary
    };

    Type type = Type::String;
    std::wstring text;                 // Type::String
    std::uint32_t number = 0;          // Type::Dword
    std::vector<unsigned char> bytes;  // Type::Binary

    static RegistryValue MakeString(const std::wstring& text);
    static RegistryValue MakeDword(std::uint32_t number);
    static RegistryValue MakeBinary(const std::vector<unsigned char>& bytes);

    // The bytes a reader of raw data gets: text as UTF-16LE with its terminating null, a number
    // as 4 bytes little-endian, binary data as stored.
    std::vector<unsigned char> RawBytes() const;

    bool operator==(const RegistryValue& other) const;
    bool operator!=(const RegistryValue& other) const { return !(*this == other); }
};
