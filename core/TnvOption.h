#pragma once

#include <string>

class TnvOptionSectI;

// One typed setting, kept in the registry under its section's key. Get reads the stored value
// on first use (the default when none is stored); Set stores a new value at once and then
// fires the section's change signal. An option is used from one thread at a time.
template <class T>
class TnvOptionTI
{
public:
    virtual ~TnvOptionTI() = default;
    virtual T Get() = 0;
    virtual void Set(const T& value) = 0;
};

template <class T>
class TnvOptionBaseT;

// An option of type bool, int, double or std::wstring (the four typedefs below); it owns its
// implementation and is not copied.
template <class T>
class TnvOption : public TnvOptionTI<T>
{
public:
    explicit TnvOption(const T& def);
    ~TnvOption() override;
    TnvOption(const TnvOption&) = delete;
    TnvOption& operator=(const TnvOption&) = delete;

    // Binds the option to a section and a registry value name; nothing is read yet.
    void Init(TnvOptionSectI* section, const std::wstring& valueName);
    T Get() override;
    void Set(const T& value) override;

private:
    TnvOptionBaseT<T>* m_impl;
};

// A bool and an int are stored as registry numbers, a double and a text as registry text.
typedef TnvOption<bool> TnvOptionBool;
typedef TnvOption<int> TnvOptionInt;
typedef TnvOption<double> TnvOptionDouble;
typedef TnvOption<std::wstring> TnvOptionString;

extern template class TnvOption<bool>;
extern template class TnvOption<int>;
extern template class TnvOption<double>;
extern template class TnvOption<std::wstring>;
