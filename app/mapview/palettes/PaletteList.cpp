/*
 * Fills the list of palettes once, in the constructor; nothing changes it afterwards, so a
 * position keeps its meaning for the object's lifetime.
 */
#include "app/mapview/palettes/PaletteList.h"

#include <boost/make_shared.hpp>

#include "app/mapview/palettes/DataListFile.h"
#include "app/mapview/palettes/Palette.h"
#include "core/Dir.h"

PaletteList::PaletteList()
{
    Load(Dir::GetDataFilesDir() + L"Palettes/");
}

PaletteList::PaletteList(const std::wstring& paletteFolder)
{
    Load(paletteFolder);
}

void PaletteList::Load(const std::wstring& paletteFolder)
{
    // Added before any file is read, so position 0 exists whatever fails later.
    m_palettes.push_back(boost::make_shared<NoPalette>());
    for (const std::wstring& path : ReadListFile(paletteFolder)) {
        // The count includes the first entry, which leaves room for 98 files; those that fail to
        // load use up no place.
        if (GetCount() >= MAX_COUNT)
            break;
        auto palette = boost::make_shared<Palette>();
        if (palette->Load(path))
            m_palettes.push_back(palette);
    }
}

boost::shared_ptr<PaletteI> PaletteList::GetPalette(int position) const
{
    if (position < 0 || position >= GetCount())
        return {};
    return m_palettes[static_cast<size_t>(position)];
}

std::vector<std::wstring> PaletteList::ReadListFile(const std::wstring& paletteFolder)
{
    return ReadDataListFile(paletteFolder + L"DefaultPalettes.xml", "palettes", "palette",
                            paletteFolder);
}
