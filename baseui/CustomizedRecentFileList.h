#pragma once

#include <string>
#include <vector>

// One list of recently used files, most recent first, with a fixed number of slots. It lives
// in the settings store under "MRU\<section>" of the application key, one text per non-empty
// slot named "File1".."FileN" in list order.
//
// The stored entries are read once, on the list's first use by any operation (the first
// Ensure... call below), so that a change made before anything has shown the list never
// writes over the entries of an earlier run. Paths compare exactly: Linux names that differ
// in case are different files. GUI thread only.
class CustomizedRecentFileList
{
public:
    CustomizedRecentFileList(const std::wstring& section, int capacity);

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    // The entry of the slot, empty when the slot is empty or out of range.
    const std::wstring& GetEntry(int index);
    // Puts the path in front; an equal entry moves there, the oldest beyond the capacity goes.
    // An empty path changes nothing.
    void Add(const std::wstring& path);
    // Removes the first entry equal to the path; false when there is none.
    bool Remove(const std::wstring& path);
    void RemoveAt(int index);

    // Reads the stored entries unless that has been done.
    void EnsureRead();
    // Replaces the stored section by the entries (the store is cleared first).
    void WriteList() const;

    // The text of a menu entry: the path cut to maxLength characters around the file name,
    // "/home/…/ride.gpx"; the file name alone when even that is too long.
    static std::wstring AbbreviatePath(const std::wstring& path, int maxLength);
    static constexpr int kDisplayLength = 30;

private:
    std::wstring m_section;
    std::vector<std::wstring> m_entries;
    bool m_read = false;
};
