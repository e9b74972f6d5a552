#include "core/TnvException.h"

namespace {
const TnvException* CloneOrNull(const TnvException* e)
{
    return e ? e->Clone() : nullptr;
}
}  // namespace

TnvException::TnvException() = default;

TnvException::TnvException(const std::wstring& message, const std::wstring& fileName,
                           unsigned line, const TnvException* nested)
    : m_nested(nested), m_message(message), m_fileName(fileName), m_line(line)
{
}

TnvException::TnvException(const TnvException& other)
    : m_nested(CloneOrNull(other.m_nested)),
      m_message(other.m_message),
      m_fileName(other.m_fileName),
      m_line(other.m_line)
{
}

TnvException& TnvException::operator=(const TnvException& other)
{
    // Clone before deleting: on self-assignment (or when other is nested in this chain) the
    // source's chain must still be alive while it is copied.
    const TnvException* nested = CloneOrNull(other.m_nested);
    delete m_nested;
    m_nested = nested;
    m_message = other.m_message;
    m_fileName = other.m_fileName;
    m_line = other.m_line;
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
