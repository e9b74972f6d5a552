/*
 * Holds a recent-file list as a fixed number of slots, newest first, with empty strings for unused
 * ones. The slots are filled from the settings on the first access through GetEntry, Add, Remove
 * or RemoveAt. Changes stay in memory until WriteList stores them. AbbreviatePath stands apart and
 * shortens a path for display.
 */
#include "baseui/CustomizedRecentFileList.h"

#include <algorithm>

#include "core/RegistryKey.h"

namespace {

std::wstring KeyPath(const std::wstring& section)
{
    return L"MRU\\" + section;
}

std::wstring ValueName(int index)
{
    return L"File" + std::to_wstring(index + 1);
}

// GetEntry returns a reference, so the empty result needs an object that outlives the call.
const std::wstring kEmpty;

}  // namespace

CustomizedRecentFileList::CustomizedRecentFileList(const std::wstring& section, int capacity)
    : m_section(section), m_entries(static_cast<size_t>(std::max(capacity, 0)))
{}

const std::wstring& CustomizedRecentFileList::GetEntry(int index)
{
    EnsureRead();
    if (index < 0 || index >= GetSize())
        return kEmpty;
    return m_entries[index];
}

void CustomizedRecentFileList::Add(const std::wstring& path)
{
    EnsureRead();
    if (path.empty() || m_entries.empty())
        return;
    auto it = std::find(m_entries.begin(), m_entries.end(), path);
    if (it == m_entries.end())
        it = m_entries.end() - 1;  // the oldest slot makes room
    // Moves the found slot to the front and the ones before it down by one. Adding c to a, b, c
    // gives c, a, b; adding d reuses the last slot and gives d, a, b.
    std::rotate(m_entries.begin(), it, it + 1);
    m_entries.front() = path;
}

bool CustomizedRecentFileList::Remove(const std::wstring& path)
{
    EnsureRead();
    const auto it = std::find(m_entries.begin(), m_entries.end(), path);
    // An empty path would match an unused slot, so it is refused.
    if (path.empty() || it == m_entries.end())
        return false;
    RemoveAt(static_cast<int>(it - m_entries.begin()));
    return true;
}

void CustomizedRecentFileList::RemoveAt(int index)
{
    EnsureRead();
    if (index < 0 || index >= GetSize())
        return;
    m_entries.erase(m_entries.begin() + index);
    // An empty slot at the end keeps the slot count at the capacity.
    m_entries.emplace_back();
}

void CustomizedRecentFileList::EnsureRead()
{
    if (m_read)
        return;
    // Set before the key is opened, so a missing section counts as an empty list and is not looked
    // up again.
    m_read = true;
    const RegistryKey key(KeyPath(m_section), RegistryKey::CurrentUserApp, false);
    if (!key)
        return;
    for (int i = 0; i < GetSize(); ++i)
        m_entries[i] = key.ReadString(ValueName(i), std::wstring());
}

void CustomizedRecentFileList::WriteList() const
{
    RegistryKey key(KeyPath(m_section), RegistryKey::CurrentUserApp, true);
    // Empty slots are not written, so without clearing, the value of a removed entry would stay in
    // the store.
    key.ClearSection();
    for (int i = 0; i < GetSize(); ++i) {
        if (!m_entries[i].empty())
            key.WriteString(ValueName(i), m_entries[i]);
    }
}

std::wstring CustomizedRecentFileList::AbbreviatePath(const std::wstring& path, int maxLength)
{
    if (static_cast<int>(path.size()) <= maxLength)
        return path;
    const size_t lastSlash = path.rfind(L'/');
    if (lastSlash == std::wstring::npos)
        return path;
    // Keep the first folder, then as many trailing folders as fit after an ellipsis.
    const size_t firstEnd = path.find(L'/', path[0] == L'/' ? 1 : 0);
    const std::wstring head = path.substr(0, firstEnd + 1) + L"\u2026";
    size_t tailStart = lastSlash;
    while (true) {
        const size_t previous =
            tailStart == 0 ? std::wstring::npos : path.rfind(L'/', tailStart - 1);
        if (previous == std::wstring::npos || previous <= firstEnd)
            break;
        // With that path of 30 characters, a 7 character head and a limit of 24, starting at
        // "/live" gives 21 and fits, while "/rock" gives 26 and ends the loop. The result is
        // "/home/…/live/song.mp3".
        if (static_cast<int>(head.size() + path.size() - previous) > maxLength)
            break;
        tailStart = previous;
    }
    if (tailStart > firstEnd &&
        static_cast<int>(head.size() + path.size() - tailStart) <= maxLength)
        return head + path.substr(tailStart);
    // With no folder to leave out, or no room for the head, the file name alone is returned, uncut
    // even if it exceeds the limit.
    return path.substr(lastSlash + 1);
}
