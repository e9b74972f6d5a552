/*
 * Builds typed values, compares them and lays them out as raw bytes. The type decides which field
 * counts: the Make functions fill that field alone, and RawBytes and the comparison read no other.
 */
#include "platform/settings/RegistryValue.h"

#include <QString>

RegistryValue RegistryValue::MakeString(const std::wstring& text)
{
    RegistryValue value;
    value.type = Type::String;
    value.text = text;
    return value;
}

RegistryValue RegistryValue::MakeDword(std::uint32_t number)
{
    RegistryValue value;
    value.type = Type::Dword;
    value.number = number;
    return value;
}

RegistryValue RegistryValue::MakeBinary(const std::vector<unsigned char>& bytes)
{
    RegistryValue value;
    value.type = Type::Binary;
    value.bytes = bytes;
    return value;
}

std::vector<unsigned char> RegistryValue::RawBytes() const
{
    std::vector<unsigned char> raw;
    switch (type) {
        case Type::String: {
            // Converting first splits characters beyond 16 bits into surrogate pairs, so the loop
            // can write two bytes per unit, low byte first. "A" gives 41 00, then 00 00 for the
            // end.
            const QString utf16 = QString::fromStdWString(text);
            raw.reserve(2 * static_cast<size_t>(utf16.size()) + 2);
            for (QChar c : utf16) {
                raw.push_back(static_cast<unsigned char>(c.unicode() & 0xFF));
                raw.push_back(static_cast<unsigned char>(c.unicode() >> 8));
            }
            raw.push_back(0);
            raw.push_back(0);
            break;
        }
        case Type::Dword:
            // Lowest byte first, whatever the machine's own order: 258 gives 02 01 00 00.
            for (int shift = 0; shift < 32; shift += 8)
                raw.push_back(static_cast<unsigned char>((number >> shift) & 0xFF));
            break;
        case Type::Binary:
            raw = bytes;
            break;
    }
    return raw;
}

bool RegistryValue::operator==(const RegistryValue& other) const
{
    if (type != other.type)
        return false;
    // Leftover data in the fields of other types does not make two values differ.
    switch (type) {
        case Type::String:
            return text == other.text;
        case Type::Dword:
            return number == other.number;
        case Type::Binary:
            return bytes == other.bytes;
    }
    return false;
}
