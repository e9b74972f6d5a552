#pragma once

#include <string>

// A three-part version number (major.minor.build), ordered part by part.
class Version
{
public:
    Version() = default;
    Version(int major, int minor, int build) : m_major(major), m_minor(minor), m_build(build) {}

    // The parts joined by ".", as in 2.1.15.
    std::wstring ToString() const;
    // Reads major.minor.build from the start of the text; a part that cannot be read keeps its
    // value, and so does every part after it.
    void FromString(const std::wstring& text);

    int GetMajor() const { return m_major; }
    int GetMinor() const { return m_minor; }
    int GetBuild() const { return m_build; }

    bool operator==(const Version& other) const { return Compare(other) == 0; }
    bool operator!=(const Version& other) const { return Compare(other) != 0; }
    bool operator<(const Version& other) const { return Compare(other) < 0; }
    bool operator<=(const Version& other) const { return Compare(other) <= 0; }
    bool operator>(const Version& other) const { return Compare(other) > 0; }
    bool operator>=(const Version& other) const { return Compare(other) >= 0; }

private:
    int Compare(const Version& other) const;

    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;
};
