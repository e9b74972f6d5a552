/*
 * Serves texts, menus and message boxes from the resource table and switches the language beneath
 * them. SetLocale lays a translation over that table, and later LoadStr and LoadMenuW calls answer
 * from the result. The overloads that take an id load the text first and then go on to those that
 * take text; the text forms of Format share Substitute. SetLang points the separate common string
 * table at another file, and neither of the two setters calls the other.
 */
#include "commonui/Translator.h"

#include <algorithm>
#include <clocale>
#include <vector>

#include <QMenu>

#include "baseui/AppMessageBox.h"
#include "baseui/MenuBuilder.h"
#include "baseui/MfcHelper.h"
#include "baseui/ResourceTable.h"
#include "commonui/Languages.h"
#include "commonui/SafeMessageBox.h"
#include "commonui/TranslationFile.h"
#include "commonui/XmlResources.h"
#include "core/Dir.h"
#include "core/Locale.h"
#include "core/String.h"

namespace {

// Looks up the tokens in the original text before replacing any, so the arguments' own text is not
// searched. For "%2 of %1" with "9" and "3", the hits are sorted to positions 0 and 6 and the
// result is "3 of 9".
std::wstring Substitute(const std::wstring& text, const std::vector<const std::wstring*>& args)
{
    struct Hit
    {
        size_t position;
        size_t length;
        const std::wstring* argument;
    };
    std::vector<Hit> hits;
    for (size_t n = 1; n <= args.size(); ++n) {
        // The token is matched as plain text, so "%1" is also found at the start of "%10".
        const std::wstring token = L"%" + String::Itoa(static_cast<int>(n), 10);
        const size_t position = text.find(token);
        if (position != std::wstring::npos)
            hits.push_back({position, token.size(), args[n - 1]});
    }
    // A text may hold its placeholders in any order. The copy loop needs ascending positions, or
    // hit.position - done would wrap below zero.
    std::sort(hits.begin(), hits.end(),
              [](const Hit& a, const Hit& b) { return a.position < b.position; });
    std::wstring result;
    size_t done = 0;
    for (const Hit& hit : hits) {
        result.append(text, done, hit.position - done);
        result += *hit.argument;
        done = hit.position + hit.length;
    }
    result.append(text, done, std::wstring::npos);
    return result;
}

}  // namespace

Translator& Translator::GetInstance()
{
    return Singleton<Translator>::Instance();
}

Translator::Translator() : m_languages(new Languages) {}

// Defined here, where Languages is a complete type; the unique_ptr could not delete it from the
// header, which only declares the class.
Translator::~Translator() = default;

std::wstring Translator::LoadStr(unsigned int id)
{
    return ResourceTable::LoadString(id);
}

bool Translator::LoadMenuW(QMenu& menu, unsigned int id)
{
    MenuItems items;
    if (!ResourceTable::LoadMenu(id, items))
        return false;
    MenuBuilder::Fill(&menu, items, [](const MenuItem& command, QMenu* parent) {
        return MenuBuilder::MakeUnroutedAction(command, parent);
    });
    return true;
}

std::wstring Translator::Format(const std::wstring& text, const std::wstring& arg1)
{
    return Substitute(text, {&arg1});
}

std::wstring Translator::Format(const std::wstring& text, const std::wstring& arg1,
                                const std::wstring& arg2)
{
    return Substitute(text, {&arg1, &arg2});
}

std::wstring Translator::Format(const std::wstring& text, const std::wstring& arg1,
                                const std::wstring& arg2, const std::wstring& arg3)
{
    return Substitute(text, {&arg1, &arg2, &arg3});
}

std::wstring Translator::Format(unsigned int id, const std::wstring& arg1)
{
    return Format(LoadStr(id), arg1);
}

std::wstring Translator::Format(unsigned int id, const std::wstring& arg1, const std::wstring& arg2)
{
    return Format(LoadStr(id), arg1, arg2);
}

std::wstring Translator::Format(unsigned int id, const std::wstring& arg1, const std::wstring& arg2,
                                const std::wstring& arg3)
{
    return Format(LoadStr(id), arg1, arg2, arg3);
}

int Translator::MessageBoxW(const std::wstring& text, unsigned int style, bool anyThread)
{
    // Qt widgets belong to the GUI thread, so a call from another thread takes this way even with
    // anyThread false.
    if (anyThread || !MfcHelper::IsGuiThread())
        return SafeMessageBox().Show(text, style);
    return AppMessageBox::Show(text, style);
}

int Translator::MessageBoxW(unsigned int id, unsigned int style, bool anyThread)
{
    return MessageBoxW(LoadStr(id), style, anyThread);
}

bool Translator::SetLocale(unsigned long localeId, const wchar_t* localeName,
                           const wchar_t* xmlName, bool)
{
    ResourceOverlay overlay;
    // Reading comes before the first change, so a failure returns with the table, the locales and
    // the id as they were. A null xmlName leaves the overlay empty, and setting that drops an
    // earlier translation.
    if (xmlName && !TranslationFile::Read(
                       Dir::GetDataFilesDir() + L"Translations/" + xmlName + L".xml", overlay))
        return false;
    ResourceTable::SetOverlay(std::move(overlay));
    const std::string name = localeName ? String::WideToUtf8(localeName) : std::string();
    // An empty name makes setlocale take the locale from the environment.
    std::setlocale(LC_ALL, name.c_str());
    // Has to follow the LC_ALL call, which sets the numeric category as well. With "C", the C
    // library's number functions keep the point as decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    if (name.empty())
        Locale::Initialize();
    else
        Locale::Initialize(name);
    m_localeId = localeId;
    return true;
}

void Translator::SetLang(const std::wstring& language, const std::wstring&)
{
    XmlResources::GetInstance().SetFile(Dir::GetDataFilesDir() + L"Translations/Common." +
                                        language + L".xml");
}

const Languages& Translator::GetLanguages() const
{
    return *m_languages;
}
