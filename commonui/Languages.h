#pragma once

#include <map>
#include <string>
#include <vector>

// The languages the program knows: a Windows language id (primary | sub << 10) and a short
// name used in translation file names ("de" for 0x0407), both unique. Display names are the
// English names of the short names' locales; an unknown language shows as text 60820 of
// XmlResources ("-Other-").
class Languages
{
public:
    // The "other" language of GetLangList (Windows' invariant language).
    static constexpr int kOtherLanguage = 0x047F;
    static constexpr unsigned short kEnglish = 0x0409;

    Languages();

    std::wstring GetLongName(unsigned short languageId) const;
    std::wstring GetLongName(const std::string& shortName) const;
    // Appends (without clearing) every language id in ascending order, then kOtherLanguage
    // when addOther is set.
    void GetLangList(std::vector<int>& ids, bool addOther) const;
    // The user's UI language when the table has it, else English (0x0409).
    unsigned short GetDefaultLanguage() const;
    // The name of GetDefaultLanguage.
    std::wstring GetDefLongName() const;
    // Empty when the id is not in the table.
    std::string GetShortName(unsigned short languageId) const;

    // The user's UI language as a Windows language id, in place of the one the system locale
    // gives (tests, and users who choose); 0 asks the system again.
    static void SetUserUiLanguage(unsigned short languageId);

protected:
    void SetShortName(int primary, int sub, const std::string& shortName);
    void InitShortNames();

private:
    std::wstring EnglishName(unsigned short languageId) const;
    unsigned short SystemUiLanguage() const;

    std::map<int, std::string> m_shortNames;
    std::map<std::string, int> m_ids;
};
