/*
 * Passes each call on to the record that LibraryRecord::Bind finds or creates for the file name. A
 * handle made without a name has no record, so the methods test for null first. Module and last
 * error live in the record, so handles of one name see each other's loads and failures.
 */
#include "core/Library.h"

#include "core/LibraryRecord.h"
#include "core/String.h"
#include "core/TnvException.h"

Library::Library(const std::wstring& fileName) : m_record(LibraryRecord::Bind(fileName)) {}

Library::~Library()
{
    LibraryRecord::Release(m_record);
}

void Library::SetFileName(const std::wstring& fileName)
{
    LibraryRecord::Release(m_record);
    m_record = LibraryRecord::Bind(fileName);
}

std::wstring Library::GetFileName() const
{
    return m_record ? m_record->fileName : std::wstring();
}

bool Library::Load()
{
    return m_record && m_record->Load();
}

bool Library::Unload()
{
    // Without a record there is nothing loaded, which counts as success.
    return !m_record || m_record->Unload();
}

bool Library::IsLoaded() const
{
    return m_record && m_record->IsLoaded();
}

void* Library::Resolve(const std::string& symbol)
{
    if (!Load())
        return nullptr;
    return m_record->Symbol(symbol);
}

std::wstring Library::GetLastError() const
{
    return m_record ? String::Utf8ToWide(m_record->lastError) : std::wstring();
}

void* Library::Resolve(const std::wstring& fileName, const std::string& symbol)
{
    // The destructor unbinds this handle without unloading, so the address outlives it.
    Library library(fileName);
    return library.Resolve(symbol);
}

bool Library::IsLibrary(const std::wstring& fileName)
{
    throw new NotImplementedException(L"This feature isn't implemented yet.", L".\\Source\\Library",
                                      108, nullptr);
}
