#pragma once

#include <string>

#include "core/RegistryKey.h"
#include "core/TnvOption.h"
#include "core/TnvOptionSect.h"

// The value of one option and how it meets the registry. Life: unbound (no section) -> bound
// (Init) -> loaded (first Get, or a Set, with a section and value name that are not empty).
template <class T>
class TnvOptionBaseT : public TnvOptionTI<T>
{
public:
    explicit TnvOptionBaseT(const T& def) : m_value(def) {}

    void Init(TnvOptionSectI* section, const std::wstring& valueName)
    {
        m_section = section;
        m_valueName = valueName;
    }

    T Get() override
    {
        if (!m_loaded && IsPersistent()) {
            RegistryKey key = SectionKey();
            Load(key);
            m_loaded = true;
        }
        return m_value;
    }

    // Compares with the stored value, not only the default: an option never read must still
    // store the default when the registry holds something else.
    void Set(const T& value) override
    {
        if (Get() == value)
            return;
        m_value = value;
        if (!m_section)
            return;
        if (IsPersistent()) {
            RegistryKey key = SectionKey();
            Save(key);
            m_loaded = true;
        }
        m_section->NotifyChanged();
    }

protected:
    virtual void Save(RegistryKey& key) = 0;
    virtual void Load(RegistryKey& key) = 0;

    T m_value;
    std::wstring m_valueName;

private:
    bool IsPersistent() const
    {
        return m_section && !m_valueName.empty() && !m_section->GetName().empty();
    }
    RegistryKey SectionKey() const
    {
        return RegistryKey(m_section->GetName(), RegistryKey::CurrentUserApp, true);
    }

    TnvOptionSectI* m_section = nullptr;
    bool m_loaded = false;
};

class TnvOptionBoolImpl : public TnvOptionBaseT<bool>
{
public:
    using TnvOptionBaseT<bool>::TnvOptionBaseT;

protected:
    void Save(RegistryKey& key) override { key.WriteBool(m_valueName, m_value); }
    void Load(RegistryKey& key) override { m_value = key.ReadBool(m_valueName, m_value); }
};

class TnvOptionIntImpl : public TnvOptionBaseT<int>
{
public:
    using TnvOptionBaseT<int>::TnvOptionBaseT;

protected:
    void Save(RegistryKey& key) override
    {
        key.WriteDword(m_valueName, static_cast<unsigned>(m_value));
    }
    void Load(RegistryKey& key) override
    {
        m_value = static_cast<int>(key.ReadDword(m_valueName, static_cast<unsigned>(m_value)));
    }
};

class TnvOptionDoubleImpl : public TnvOptionBaseT<double>
{
public:
    using TnvOptionBaseT<double>::TnvOptionBaseT;

protected:
    void Save(RegistryKey& key) override { key.WriteReal(m_valueName, m_value); }
    void Load(RegistryKey& key) override { m_value = key.ReadReal(m_valueName, m_value); }
};

class TnvOptionStringImpl : public TnvOptionBaseT<std::wstring>
{
public:
    using TnvOptionBaseT<std::wstring>::TnvOptionBaseT;

protected:
    void Save(RegistryKey& key) override { key.WriteString(m_valueName, m_value); }
    void Load(RegistryKey& key) override { m_value = key.ReadString(m_valueName, m_value); }
};
