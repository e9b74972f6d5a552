#include "core/TnvException.h"

#include <utility>

namespace {
const TnvException* CloneOrNull(const TnvException* e)
{
    return e ? e->Clone() : nullptr;
}
}  // namespace

TnvException::TnvException() = default;

TnvException::TnvException(const std::wstring& message, const std::wstring& fileName, unsigned line,
                           const TnvException* nested)
    : m_nested(nested), m_message(message), m_fileName(fileName), m_line(line)
{}

TnvException::TnvException(const TnvException& other)
    : m_nested(CloneOrNull(other.m_nested)),
      m_message(other.m_message),
      m_fileName(other.m_fileName),
      m_line(other.m_line)
{}

TnvException& TnvException::operator=(const TnvException& other)
{
    // The whole source is copied before anything of this one is released: other may be this
    // exception itself or a member of its nested chain (e = *e.NestedException()), which the
    // release destroys. The copy takes the old chain with it when it goes.
    TnvException copy(other);
    std::swap(m_nested, copy.m_nested);
    m_message.swap(copy.m_message);
    m_fileName.swap(copy.m_fileName);
    m_line = copy.m_line;
    return *this;
}

TnvException::~TnvException()
{
    delete m_nested;
}

TnvException* TnvException::Clone() const
{
    return new TnvException(m_message, m_fileName, m_line, CloneOrNull(m_nested));
}
