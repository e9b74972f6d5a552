/*
 * Maps Windows language ids to short names and back, and picks the language to start with. The
 * constructor fills both maps from one table; display names are not stored but worked out from the
 * short name's QLocale at each call. The default language comes from the user's choice, then the
 * system locale, then English. The user's choice is shared by all objects, while the maps belong
 * to each one.
 */
#include "commonui/Languages.h"

#include <atomic>

#include <QLocale>

#include "commonui/CommonStringId.h"
#include "commonui/XmlResources.h"

namespace {

// 0 means that no language was chosen. It is atomic because every Languages object reads it,
// whichever thread sets it.
std::atomic<unsigned short> g_userUiLanguage{0};

QLocale LocaleOf(const std::string& shortName)
{
    return QLocale(QString::fromStdString(shortName));
}

}  // namespace

Languages::Languages()
{
    InitShortNames();
}

void Languages::SetShortName(int primary, int sub, const std::string& shortName)
{
    // The primary language fills the low ten bits and the sub-language the bits above: German (7,
    // 1) gives 7 + 1024 = 1031, which is 0x0407.
    const int id = primary | (sub << 10);
    m_shortNames[id] = shortName;
    m_ids[shortName] = id;
}

void Languages::InitShortNames()
{
    struct Row
    {
        const char* shortName;
        int primary;
        int sub;
    };
    // Rows may share a primary language as long as the sub-language differs: "hr" (26, 2) becomes
    // 0x081A and "sr" (26, 3) becomes 0x0C1A. A repeated id or short name would overwrite an entry
    // of one map and leave the two maps out of step.
    static const Row rows[] = {
        {"af", 54, 1}, {"ar", 1, 1},    {"hy", 43, 1},   {"be", 35, 1}, {"bg", 2, 1},
        {"ca", 3, 1},  {"zh-ch", 4, 2}, {"zh-tw", 4, 1}, {"hr", 26, 2}, {"cs", 5, 1},
        {"da", 6, 1},  {"nl", 19, 1},   {"en", 9, 1},    {"et", 37, 1}, {"fi", 11, 1},
        {"fr", 12, 1}, {"de", 7, 1},    {"el", 8, 1},    {"he", 13, 1}, {"hu", 14, 1},
        {"is", 15, 1}, {"id", 33, 1},   {"ja", 17, 1},   {"ko", 18, 1}, {"lv", 38, 1},
        {"lt", 39, 1}, {"mk", 47, 1},   {"no", 20, 1},   {"fa", 41, 1}, {"pl", 21, 1},
        {"pt", 22, 1}, {"ro", 24, 1},   {"ru", 25, 1},   {"sr", 26, 3}, {"sk", 27, 1},
        {"sl", 36, 1}, {"es", 10, 1},   {"sw", 65, 1},   {"sv", 29, 1}, {"th", 30, 1},
        {"tr", 31, 1}, {"uk", 34, 1},   {"vi", 42, 1},   {"it", 16, 1},
    };
    for (const Row& row : rows)
        SetShortName(row.primary, row.sub, row.shortName);
}

std::string Languages::GetShortName(unsigned short languageId) const
{
    const auto it = m_shortNames.find(languageId);
    return it == m_shortNames.end() ? std::string() : it->second;
}

// The English name of the language; with its country when another row of the table speaks
// the same language (Chinese of China and of Taiwan). Empty when the id is not in the table.
std::wstring Languages::EnglishName(unsigned short languageId) const
{
    const std::string shortName = GetShortName(languageId);
    if (shortName.empty())
        return std::wstring();
    const QLocale locale = LocaleOf(shortName);
    // QLocale falls back to the C locale for a name it does not recognise; such a row counts as
    // having no name.
    if (locale.language() == QLocale::C)
        return std::wstring();
    QString name = QLocale::languageToString(locale.language());
    for (const auto& [id, other] : m_shortNames) {
        // The language is compared, not the primary id, so "hr" and "sr" get no country although
        // they share 26.
        if (id != languageId && LocaleOf(other).language() == locale.language()) {
            name += QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) +
                    QLatin1Char(')');
            break;
        }
    }
    return name.toStdWString();
}

std::wstring Languages::GetLongName(unsigned short languageId) const
{
    const std::wstring name = EnglishName(languageId);
    return name.empty() ? XmlResources::GetInstance().LoadStr(CommonStringId::OTHER_LANGUAGE)
                        : name;
}

std::wstring Languages::GetLongName(const std::string& shortName) const
{
    const auto it = m_ids.find(shortName);
    if (it == m_ids.end())
        return XmlResources::GetInstance().LoadStr(CommonStringId::OTHER_LANGUAGE);
    return GetLongName(static_cast<unsigned short>(it->second));
}

void Languages::GetLangList(std::vector<int>& ids, bool addOther) const
{
    // The extra place is for kOtherLanguage.
    ids.reserve(ids.size() + m_shortNames.size() + 1);
    for (const auto& row : m_shortNames)
        ids.push_back(row.first);
    if (addOther)
        ids.push_back(kOtherLanguage);
}

// The row whose locale has the system's language and country; 0 when none has (de_CH, which
// Windows names 0x0807, is not German of Germany).
unsigned short Languages::SystemUiLanguage() const
{
    const QLocale system = QLocale::system();
    for (const auto& [id, shortName] : m_shortNames) {
        const QLocale locale = LocaleOf(shortName);
        if (locale.language() == system.language() && locale.territory() == system.territory())
            return static_cast<unsigned short>(id);
    }
    return 0;
}

unsigned short Languages::GetDefaultLanguage() const
{
    unsigned short language = g_userUiLanguage.load();
    if (language == 0)
        language = SystemUiLanguage();
    // SystemUiLanguage's 0 is no key of the table, so an unmatched system ends up as English, just
    // like a chosen id that the table lacks.
    return m_shortNames.count(language) ? language : kEnglish;
}

std::wstring Languages::GetDefLongName() const
{
    // The default language is one the table holds, so the text for unknown languages is not needed
    // here.
    return EnglishName(GetDefaultLanguage());
}

void Languages::SetUserUiLanguage(unsigned short languageId)
{
    g_userUiLanguage.store(languageId);
}
