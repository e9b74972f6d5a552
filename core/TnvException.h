#pragma once

#include <string>

// The one exception family of the system. Exceptions are created with new and thrown as
// pointers; the handler that catches one deletes it. An exception owns its nested exception.
class TnvException
{
public:
    TnvException();
    TnvException(const std::wstring& message, const std::wstring& fileName, unsigned line,
                 const TnvException* nested);
    TnvException(const TnvException& other);
    TnvException& operator=(const TnvException& other);
    virtual ~TnvException();

    // A new heap copy with a cloned chain of nested exceptions; the caller owns it.
    virtual TnvException* Clone() const;

    const TnvException* NestedException() const { return m_nested; }
    const std::wstring& Message() const { return m_message; }
    const std::wstring& FileName() const { return m_fileName; }
    unsigned LineNumber() const { return m_line; }

private:
    const TnvException* m_nested = nullptr;
    std::wstring m_message;
    std::wstring m_fileName;
    unsigned m_line = 0;
};

class StdTnvException : public TnvException
{
public:
    using TnvException::TnvException;
};

class NotImplementedException : public StdTnvException
{
public:
    using StdTnvException::StdTnvException;
};

#define TNV_WIDEN2(x) L##x
#define TNV_WIDEN(x) TNV_WIDEN2(x)

// Throws a new TnvException naming this source file and line.
#define TNV_THROW(message) throw new TnvException((message), TNV_WIDEN(__FILE__), __LINE__, nullptr)
