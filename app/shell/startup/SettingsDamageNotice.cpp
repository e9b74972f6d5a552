/*
 * Turns the settings store's damage reports and its write problem into one warning text.
 * RegisterResources supplies the strings, so it has to run before Text builds anything from their
 * ids. ShowIfAny fetches the store's state, lets Text join the paragraphs and opens a box only
 * when the result is not empty.
 */
#include "app/shell/startup/SettingsDamageNotice.h"

#include "baseui/AppMessageBox.h"
#include "baseui/ResourceTable.h"
#include "commonui/Translator.h"

namespace SettingsDamageNotice {

namespace {

// At most this many of the lost values are named.
const size_t kNamedValues = 5;

// Seven lost values a to g give "a, b, c, d, e, ..."; exactly five give all the names and no dots.
std::wstring LostValues(const std::vector<std::wstring>& lost)
{
    std::wstring names;
    for (size_t i = 0; i < lost.size() && i < kNamedValues; ++i)
        names += (i ? L", " : L"") + lost[i];
    if (lost.size() > kNamedValues)
        names += L", ...";
    return names;
}

// An empty lost list means the file as a whole was unreadable, so the reason is given instead of
// names. A kept copy takes precedence: leftAsItWas counts only when keptCopy is empty.
std::wstring TextOf(const RegistryStore::DamageReport& report)
{
    std::wstring text = report.lost.empty()
                            ? Translator::Format(FILE_LOST, report.reason)
                            : Translator::Format(VALUES_LOST, LostValues(report.lost));
    text += L"\n";
    if (!report.keptCopy.empty())
        text += Translator::Format(KEPT_AS, report.keptCopy);
    else
        text += Translator::LoadStr(report.leftAsItWas ? LEFT_AS_IT_WAS : NOT_KEPT);
    return text;
}

}  // namespace

void RegisterResources()
{
    // Format fills %1 and %2 in argument order, so a reworded text must keep its numbers: in
    // CANNOT_WRITE %1 is the place and %2 the reason.
    ResourceTable::RegisterStrings({
        {FILE_LOST,
         L"The settings file could not be read (%1), so the program starts with its "
         L"default settings."},
        {VALUES_LOST, L"Some settings could not be read and are back at their defaults: %1."},
        {KEPT_AS, L"The settings file as it was is kept as %1"},
        {NOT_KEPT, L"The settings file as it was could not be kept: its folder may be read-only."},
        {READ_ONLY,
         L"Settings cannot be saved: %1 is read-only.\nChanges to them last until the program "
         L"ends."},
        {CANNOT_WRITE,
         L"Settings cannot be saved: %1 cannot be written (%2).\nChanges to them last until the "
         L"program ends."},
        {LEFT_AS_IT_WAS, L"The settings file is left as it was."},
    });
}

std::wstring Text(const std::vector<RegistryStore::DamageReport>& reports,
                  const std::optional<RegistryStore::WriteProblem>& problem)
{
    std::wstring text;
    // An empty reason stands for a read-only place.
    if (problem)
        text = problem->reason.empty()
                   ? Translator::Format(READ_ONLY, problem->place)
                   : Translator::Format(CANNOT_WRITE, problem->place, problem->reason);
    // The blank line goes only between paragraphs, never before the first.
    for (const RegistryStore::DamageReport& report : reports)
        text += (text.empty() ? L"" : L"\n\n") + TextOf(report);
    return text;
}

void ShowIfAny()
{
    const std::wstring text =
        Text(RegistryStore::TakeDamageReports(), RegistryStore::GetWriteProblem());
    if (!text.empty())
        AppMessageBox::Show(text, AppMessageBox::Ok | AppMessageBox::IconWarning);
}

}  // namespace SettingsDamageNotice
