#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"

class Languages;
class QMenu;

// The source of every text the user sees: strings and menus of the resource table (with the
// loaded translation laid over them), texts with numbered placeholders, and message boxes.
class Translator
{
public:
    // The process-wide translator; after its destruction at exit, a use throws
    // "Dead reference detected.".
    static Translator& GetInstance();

    // The text of the string id; empty when unknown. Any thread.
    static std::wstring LoadStr(unsigned int id);
    // Fills the menu with the entries of the menu resource: actions named "cmd-<id>" that run
    // nothing and carry their command id as QAction::data, for a caller that shows the menu
    // with QMenu::exec. False, menu untouched, when the id is unknown.
    static bool LoadMenuW(QMenu& menu, unsigned int id);

    // Replaces the first "%1" of the text by the first argument, the first "%2" by the second
    // and the first "%3" by the third, in one pass over the text: a placeholder that an
    // argument brings in stays as it is. Further occurrences of a token stay too.
    static std::wstring Format(const std::wstring& text, const std::wstring& arg1);
    static std::wstring Format(const std::wstring& text, const std::wstring& arg1,
                               const std::wstring& arg2);
    static std::wstring Format(const std::wstring& text, const std::wstring& arg1,
                               const std::wstring& arg2, const std::wstring& arg3);
    static std::wstring Format(unsigned int id, const std::wstring& arg1);
    static std::wstring Format(unsigned int id, const std::wstring& arg1, const std::wstring& arg2);
    static std::wstring Format(unsigned int id, const std::wstring& arg1, const std::wstring& arg2,
                               const std::wstring& arg3);

    // Shows the text in a message box of the Win32 style (AppMessageBox::Style) and returns
    // the id of the button pressed (AppMessageBox::Result). On the GUI thread the box shows at
    // once; with anyThread set it goes through SafeMessageBox there too (0 without a main
    // window). From any other thread it always goes through SafeMessageBox, whatever the flag.
    // Tests script the answers with AppMessageBox::SetHook.
    static int MessageBoxW(const std::wstring& text, unsigned int style, bool anyThread);
    static int MessageBoxW(unsigned int id, unsigned int style, bool anyThread);

    // Switches the language: with a file name, lays "<data folder>/Translations/<name>.xml"
    // (TranslationFile) over the resource table; with null, goes back to English. Then sets
    // the C library's locale by name (numbers stay "C") and the display locale (Locale).
    // False, changing nothing, when the translation cannot be read. The last flag is unused.
    bool SetLocale(unsigned long localeId, const wchar_t* localeName, const wchar_t* xmlName,
                   bool unused);
    // Points the common string table (XmlResources) at "Translations/Common.<language>.xml"
    // of the data folder. Translated resource libraries do not exist here: module is unused.
    void SetLang(const std::wstring& language, const std::wstring& module);
    const Languages& GetLanguages() const;
    unsigned long GetLocaleId() const { return m_localeId; }

protected:
    Translator();
    ~Translator();

private:
    friend class Singleton<Translator>;

    unsigned long m_localeId = 9;
    std::unique_ptr<Languages> m_languages;
};
