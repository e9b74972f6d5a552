/*
 * Keeps the settings in a sorted map from folded key path to key, each with a map from folded
 * value name to value. Lookups fold their argument first, which makes them blind to case, while
 * the spelling first used is stored beside the data. CreateKey adds missing ancestors and
 * DeleteKey refuses a key with subkeys, so a stored key always has its parents up to the hive,
 * which itself has no entry.
 */
#include "platform/settings/RegistryTree.h"

#include <QStringList>

namespace {

const char* const kHives[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                              "HKEY_USERS"};
const QChar kSeparator = QLatin1Char('\\');

}  // namespace

QString RegistryTree::Fold(const QString& text)
{
    return text.toCaseFolded();
}

bool RegistryTree::IsHive(const QString& foldedPath)
{
    for (const char* hive : kHives) {
        if (foldedPath == Fold(QLatin1String(hive)))
            return true;
    }
    return false;
}

bool RegistryTree::IsValidKeyPath(const QString& path)
{
    const QStringList parts = path.split(kSeparator);
    if (parts.size() > kMaxDepth || !IsHive(Fold(parts.front())))
        return false;
    // split keeps empty parts, so a doubled or trailing separator shows up here as an empty name
    // and is refused.
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > kMaxNameLength)
            return false;
    }
    return true;
}

bool RegistryTree::IsValidValueName(const QString& name)
{
    return name.size() <= kMaxValueNameLength;
}

bool RegistryTree::KeyExists(const QString& path) const
{
    if (!IsValidKeyPath(path))
        return false;
    const QString folded = Fold(path);
    return IsHive(folded) || m_keys.count(folded) != 0;
}

// In the sorted map the paths that start with the prefix lie together, so looking at the first one
// not below it is enough. The added separator keeps "Soft" from counting "Software" as its subkey.
bool RegistryTree::HasSubkeys(const QString& path) const
{
    const QString prefix = Fold(path) + kSeparator;
    auto next = m_keys.lower_bound(prefix);
    return next != m_keys.end() && next->first.startsWith(prefix);
}

bool RegistryTree::CreateKey(const QString& path)
{
    if (!IsValidKeyPath(path))
        return false;
    // Every ancestor and the key itself; an existing key keeps the spelling it was made with.
    const auto add = [this](const QString& key) {
        const QString folded = Fold(key);
        if (!IsHive(folded) && m_keys.count(folded) == 0)
            m_keys[folded].path = key;
    };
    for (int end = path.indexOf(kSeparator); end != -1; end = path.indexOf(kSeparator, end + 1))
        add(path.left(end));
    add(path);
    return true;
}

bool RegistryTree::DeleteKey(const QString& path)
{
    if (!IsValidKeyPath(path) || HasSubkeys(path))
        return false;
    // A hive has no entry, so erase removes nothing and the result is false.
    return m_keys.erase(Fold(path)) != 0;
}

std::optional<RegistryValue> RegistryTree::ReadValue(const QString& path, const QString& name) const
{
    auto key = m_keys.find(Fold(path));
    if (key == m_keys.end())
        return std::nullopt;
    auto value = key->second.values.find(Fold(name));
    if (value == key->second.values.end())
        return std::nullopt;
    return value->second.value;
}

bool RegistryTree::WriteValue(const QString& path, const QString& name, const RegistryValue& value)
{
    if (!IsValidValueName(name))
        return false;
    auto key = m_keys.find(Fold(path));
    if (key == m_keys.end())
        return false;
    NamedValue& slot = key->second.values[Fold(name)];
    // An empty name marks a slot just made by operator[]. Writing "Size" and then "size" leaves
    // one value, still spelled "Size".
    if (slot.name.isEmpty())
        slot.name = name;
    slot.value = value;
    return true;
}
