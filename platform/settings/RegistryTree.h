#pragma once

#include <map>
#include <optional>

#include <QString>

#include "platform/settings/RegistryValue.h"

// The keys and values of the settings store in memory. A key is named by its full path from a
// hive ("HKEY_CURRENT_USER\Software\Tarnuvell\Brenvolt\General"); key paths and value names
// compare without regard to case, as the Windows registry does, and keep the spelling they were
// created with. The four hive keys always exist; creating a key creates its missing ancestors.
class RegistryTree
{
public:
    static constexpr int kMaxNameLength = 255;  // one component of a key path
    static constexpr int kMaxDepth = 512;       // components of a key path
    static constexpr int kMaxValueNameLength = 16383;

    struct NamedValue
    {
        QString name;
        RegistryValue value;
    };
    struct Key
    {
        QString path;
        std::map<QString, NamedValue> values;  // by folded value name
    };

    // True when the path is a hive followed by names that are neither empty nor too long.
    static bool IsValidKeyPath(const QString& path);
    static bool IsValidValueName(const QString& name);

    bool KeyExists(const QString& path) const;
    bool HasSubkeys(const QString& path) const;
    // Creates the key and its missing ancestors; false for an invalid path.
    bool CreateKey(const QString& path);
    // Removes a key without subkeys and its values; false when it is missing, a hive or has
    // subkeys.
    bool DeleteKey(const QString& path);

    std::optional<RegistryValue> ReadValue(const QString& path, const QString& name) const;
    // False when the key does not exist or the name is invalid.
    bool WriteValue(const QString& path, const QString& name, const RegistryValue& value);

    const std::map<QString, Key>& Keys() const { return m_keys; }

private:
    static QString Fold(const QString& text);
    static bool IsHive(const QString& foldedPath);

    std::map<QString, Key> m_keys;  // by folded path; hives are implicit
};
