#pragma once

#include <map>
#include <mutex>
#include <string>

#include "core/Singleton.h"

// The common UI library's own small vocabulary (unit names, compass letters, two file
// messages, the label of a language the program does not know), from a plain XML string
// table ("Translations/Common.<language>.xml", set by Translator::SetLang) with a built-in
// English text for every id the library uses.
//
// The table file:  <resource> <string id="60014" value="m"/> ... </resource>
// Elements are read in order, a later id replacing an earlier one; an id that is no number
// reads as 0. The file is read once, on the first LoadStr after a file name is set; a file
// that cannot be read, or whose root is not "resource", gives the built-in texts and is not
// read again, even under another name. Safe from any thread.
class XmlResources
{
public:
    static XmlResources& GetInstance();

    void SetFile(const std::wstring& path);
    // The table's text of the id; the built-in text when the table has none or an empty one;
    // empty for an id of neither.
    std::wstring LoadStr(unsigned id);

protected:
    XmlResources() = default;
    std::wstring GetDefaultStr(unsigned id) const;

private:
    friend class Singleton<XmlResources>;
    void Load();

    std::mutex m_mutex;
    std::wstring m_fileName;
    bool m_loaded = false;
    std::map<unsigned, std::wstring> m_texts;
};
