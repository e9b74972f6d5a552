/*
 * Builds the list of palettes once, in the constructor. NoPalette comes first, and the files named
 * in DefaultPalettes.xml follow in the order of the list. A file that fails to load is skipped, so
 * a palette's position can differ from its entry's place in the list file.
 */
#include "app/mapview/PaletteList.h"

#include <algorithm>

#include <tinyxml.h>
#include <boost/make_shared.hpp>

#include "app/mapview/Palette.h"
#include "core/Dir.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

PaletteList::PaletteList()
{
    Load(Dir::GetAppDir() + L"Palettes/");
}

PaletteList::PaletteList(const std::wstring& paletteFolder)
{
    Load(paletteFolder);
}

void PaletteList::Load(const std::wstring& paletteFolder)
{
    m_palettes.push_back(boost::make_shared<NoPalette>());
    for (const std::wstring& path : ReadListFile(paletteFolder)) {
        if (GetCount() >= MAX_COUNT)
            break;
        auto palette = boost::make_shared<Palette>();
        if (palette->Load(path))
            m_palettes.push_back(palette);
    }
}

boost::shared_ptr<PaletteI> PaletteList::GetPalette(int position) const
{
    // A position out of range gives a null pointer, which the caller has to check for.
    if (position < 0 || position >= GetCount())
        return {};
    return m_palettes[static_cast<size_t>(position)];
}

std::vector<std::wstring> PaletteList::ReadListFile(const std::wstring& paletteFolder)
{
    std::vector<std::wstring> paths;
    TiXmlDocument document;
    const std::wstring listPath = paletteFolder + L"DefaultPalettes.xml";
    // A list that cannot be loaded gives no paths, and NoPalette is then the only palette.
    if (!TinyXmlHelper::LoadFromFile(document, listPath.c_str()))
        return paths;
    TiXmlElement* root = document.FirstChildElement("palettes");
    if (!root)
        return paths;
    for (TiXmlElement* entry = root->FirstChildElement("palette"); entry;
         entry = entry->NextSiblingElement("palette")) {
        std::wstring path = TinyXmlHelper::GetAttribute(TiXmlHandle(entry), "path");
        if (path.empty())
            continue;
        // Lists written for Windows separate folders with "\".
        std::replace(path.begin(), path.end(), L'\\', L'/');
        // A relative path is joined without a separator, so the folder must end in a slash.
        paths.push_back(path[0] == L'/' ? path : paletteFolder + path);
    }
    return paths;
}
