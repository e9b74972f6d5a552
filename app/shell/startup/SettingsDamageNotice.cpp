#include "app/shell/startup/SettingsDamageNotice.h"

#include "baseui/AppMessageBox.h"
#include "baseui/ResourceTable.h"
#include "commonui/Translator.h"

namespace SettingsDamageNotice {

namespace {

// At most this many of the lost values are named.
const size_t kNamedValues = 5;

std::wstring LostValues(const std::vector<std::wstring>& lost)
{
    std::wstring names;
    for (size_t i = 0; i < lost.size() && i < kNamedValues; ++i)
        names += (i ? L", " : L"") + lost[i];
    if (lost.size() > kNamedValues)
        names += L", ...";
    return names;
}

std::wstring TextOf(const RegistryStore::DamageReport& report)
{
    std::wstring text = report.lost.empty()
                            ? Translator::Format(FILE_LOST, report.reason)
                            : Translator::Format(VALUES_LOST, LostValues(report.lost));
    text += L"\n";
    text += report.keptCopy.empty() ? Translator::LoadStr(NOT_KEPT)
                                    : Translator::Format(KEPT_AS, report.keptCopy);
    return text;
}

}  // namespace

void RegisterResources()
{
    ResourceTable::RegisterStrings({
        {FILE_LOST,
         L"The settings file could not be read (%1), so the program starts with its "
         L"default settings."},
        {VALUES_LOST, L"Some settings could not be read and are back at their defaults: %1."},
        {KEPT_AS, L"The settings file as it was is kept as %1"},
        {NOT_KEPT, L"The settings file as it was could not be kept: its folder may be read-only."},
    });
}

std::wstring Text(const std::vector<RegistryStore::DamageReport>& reports)
{
    std::wstring text;
    for (const RegistryStore::DamageReport& report : reports)
        text += (text.empty() ? L"" : L"\n\n") + TextOf(report);
    return text;
}

void ShowIfAny()
{
    const std::wstring text = Text(RegistryStore::TakeDamageReports());
    if (!text.empty())
        AppMessageBox::Show(text, AppMessageBox::Ok | AppMessageBox::IconWarning);
}

}  // namespace SettingsDamageNotice
