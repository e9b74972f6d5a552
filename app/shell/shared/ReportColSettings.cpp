/*
 * Derives the storage place from the list's name alone, so lists of equal name share one saved
 * layout.
 */
#include "app/shell/shared/ReportColSettings.h"

#include <utility>

ReportColSettings::ReportColSettings(std::wstring name, int layoutVersion)
    : m_name(std::move(name)), m_layoutVersion(layoutVersion)
{}

std::wstring ReportColSettings::GetRegKey() const
{
    return L"Layout\\Dialogs\\" + m_name;
}

std::wstring ReportColSettings::GetRegValueName() const
{
    return L"ReportControl";
}
