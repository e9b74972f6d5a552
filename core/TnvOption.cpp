/*
 * Forwards each option call to an implementation object chosen at compile time by the value type,
 * and owns that object.
 */
#include "core/TnvOption.h"

#include "core/TnvOptionImpl.h"

namespace {

// Has no general definition, so an option of another type does not compile.
template <class T>
struct ImplOf;
template <>
struct ImplOf<bool>
{
    typedef TnvOptionBoolImpl Type;
};
template <>
struct ImplOf<int>
{
    typedef TnvOptionIntImpl Type;
};
template <>
struct ImplOf<double>
{
    typedef TnvOptionDoubleImpl Type;
};
template <>
struct ImplOf<std::wstring>
{
    typedef TnvOptionStringImpl Type;
};

}  // namespace

template <class T>
TnvOption<T>::TnvOption(const T& def) : m_impl(new typename ImplOf<T>::Type(def))
{}

template <class T>
TnvOption<T>::~TnvOption()
{
    delete m_impl;
}

template <class T>
void TnvOption<T>::Init(TnvOptionSectI* section, const std::wstring& valueName)
{
    m_impl->Init(section, valueName);
}

template <class T>
T TnvOption<T>::Get()
{
    return m_impl->Get();
}

template <class T>
void TnvOption<T>::Set(const T& value)
{
    m_impl->Set(value);
}

// The member bodies are visible only here, so a new type needs an ImplOf specialization and an
// instantiation.
template class TnvOption<bool>;
template class TnvOption<int>;
template class TnvOption<double>;
template class TnvOption<std::wstring>;
