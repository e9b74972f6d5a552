/*
 * Parses a translation XML file into string and menu tables keyed by id. Read walks the children
 * of the root and hands each menu to ReadMenu, which recurses through nested popups; IdOf and
 * TextOf decode the attributes for both. The results gather in a local overlay that replaces the
 * caller's only at the end, so a rejected file leaves the caller's as it was.
 */
#include "commonui/TranslationFile.h"

#include <tinyxml.h>

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

namespace TranslationFile {

namespace {

// Zero and negative ids both come out as 0, which the callers take as the sign to skip the entry.
unsigned IdOf(TiXmlElement* element)
{
    const int id = String::AtoiA(TinyXmlHelper::GetAttributeA(TiXmlHandle(element), "id"));
    return id > 0 ? static_cast<unsigned>(id) : 0;
}

// The attribute's text with the escapes "\t" and "\n" turned into a tab and a line break.
std::wstring TextOf(TiXmlElement* element, const char* name)
{
    std::wstring text = TinyXmlHelper::GetAttribute(TiXmlHandle(element), name);
    // The search resumes behind each replaced or kept backslash. The backslash itself has no
    // escape: of two backslashes before an "n", the first stays and the second becomes part of a
    // line break.
    for (size_t at = text.find(L'\\'); at != std::wstring::npos; at = text.find(L'\\', at + 1)) {
        if (at + 1 < text.size() && (text[at + 1] == L't' || text[at + 1] == L'n'))
            text.replace(at, 2, text[at + 1] == L't' ? L"\t" : L"\n");
    }
    return text;
}

MenuItems ReadMenu(TiXmlElement* parent)
{
    MenuItems items;
    for (TiXmlElement* element = parent->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const std::string kind = element->ValueStr();
        if (kind == "separator") {
            items.push_back(MenuItem::Separator());
        } else if (kind == "popup") {
            items.push_back(MenuItem::Popup(TextOf(element, "text"), ReadMenu(element)));
        } else if (kind == "item") {
            if (const unsigned id = IdOf(element))
                items.push_back(MenuItem::Command(id, TextOf(element, "text")));
        }
    }
    return items;
}

}  // namespace

bool Read(const std::wstring& path, ResourceOverlay& overlay)
{
    TiXmlDocument document;
    if (!TinyXmlHelper::LoadFromFile(document, path.c_str()))
        return false;
    TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "resource")
        return false;
    ResourceOverlay read;
    for (TiXmlElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const unsigned id = IdOf(element);
        // For a string or menu id that occurs twice, the later element overwrites the earlier one.
        if (id == 0)
            continue;
        if (element->ValueStr() == "string")
            read.strings[id] = TextOf(element, "value");
        else if (element->ValueStr() == "menu")
            read.menus[id] = ReadMenu(element);
    }
    overlay = std::move(read);
    return true;
}

}  // namespace TranslationFile
