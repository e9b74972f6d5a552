/*
 * Collects the paths named by the entries of an XML list file, in file order and without checking
 * that the files exist.
 */
#include "app/mapview/palettes/DataListFile.h"

#include <algorithm>

#include <tinyxml.h>

#include "core/Dir.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

std::vector<std::wstring> ReadDataListFile(const std::wstring& listPath, const char* rootName,
                                           const char* entryName, const std::wstring& folder)
{
    std::vector<std::wstring> paths;
    TiXmlDocument document;
    if (!TinyXmlHelper::LoadFromFile(document, listPath.c_str()))
        return paths;
    TiXmlElement* root = document.FirstChildElement(rootName);
    if (!root)
        return paths;
    for (TiXmlElement* entry = root->FirstChildElement(entryName); entry;
         entry = entry->NextSiblingElement(entryName)) {
        std::wstring path = TinyXmlHelper::GetAttributeW(TiXmlHandle(entry), "path");
        if (path.empty())
            continue;
        // Done before the test for a full path, so that it sees one kind of separator. With the
        // folder "data/", "sub\a.xml" becomes "data/sub/a.xml".
        std::replace(path.begin(), path.end(), L'\\', L'/');
        paths.push_back(Dir::IsPathFull(path) ? path : folder + path);
    }
    return paths;
}
