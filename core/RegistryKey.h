#pragma once

#include <string>

#include "core/ByteArray.h"

// One key of the user's settings store, named by a root kind and a path below it. It holds no
// open handle: every read or write finds the key, does its one operation and is done; a write
// is on disk when it returns. Nothing throws: reads fall back to the caller's default, writes
// return false.
//
// Key paths use "\" between names; empty names (doubled, leading or trailing "\") are dropped.
// A key that could not be opened or created, or whose path is empty, is invalid: its reads
// give the defaults and its writes return false without touching anything.
class RegistryKey
{
public:
    enum RootKey : int
    {
        ClassesRoot = 1,
        CurrentUser = 2,
        LocalMachine = 3,
        Users = 4,
        CurrentUserApp = 5,   // HKEY_CURRENT_USER\Software\<application section>\ ...
        LocalMachineApp = 6,  // HKEY_LOCAL_MACHINE\Software\<application section>\ ...
    };

    // Longest text, in UTF-16 units, that ReadString gives back and WriteString stores.
    static const int kMaxTextLength = 1023;
    // Longest value that ReadBinary gives back.
    static const int kMaxBinaryBytes = 4096;

    // The program's own key path below "Software", such as "Tarnuvell\Brenvolt".
    static void SetAppSection(const std::wstring& section);
    static std::wstring GetAppSection();

    // Opens the key, or creates it (with its parents) when create is true.
    RegistryKey(const std::wstring& path, RootKey root, bool create);

    explicit operator bool() const { return !m_path.empty(); }
    // The full path below the root hive; empty when invalid.
    const std::wstring& GetPath() const { return m_path; }

    // The text; def when the value is missing, not a text or longer than kMaxTextLength.
    std::wstring ReadString(const std::wstring& name, const std::wstring& def) const;
    // The stored bytes of any value type (a text as UTF-16 with its null); empty when missing,
    // empty or longer than kMaxBinaryBytes.
    ByteArray ReadBinary(const std::wstring& name) const;
    // The number at the start of the stored text; def when it is missing or holds none.
    double ReadReal(const std::wstring& name, double def) const;
    // A stored number, non-zero = true; def when missing or not a number.
    bool ReadBool(const std::wstring& name, bool def) const;
    unsigned ReadDword(const std::wstring& name, unsigned def) const;

    // False, storing nothing, for a text longer than kMaxTextLength.
    bool WriteString(const std::wstring& name, const std::wstring& text);
    // A text with exactly 8 decimals (1.5 is "1.50000000"); false for infinity or NaN.
    bool WriteReal(const std::wstring& name, double value);
    bool WriteBool(const std::wstring& name, bool value);
    bool WriteDword(const std::wstring& name, unsigned value);
    // Stores the bytes as a binary value; false, storing nothing, for more than kMaxBinaryBytes.
    // An empty array stores an empty value.
    bool WriteBinary(const std::wstring& name, const ByteArray& bytes);

    // Removes the key's values when it has no subkeys, by deleting and creating it again; a key
    // with subkeys is left as it was.
    void ClearSection();

private:
    std::wstring StorePath() const;

    std::wstring m_path;
    RootKey m_root;
};
