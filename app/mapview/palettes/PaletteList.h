#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/mapview/palettes/PaletteI.h"

// The palettes a user can colour tracks by: the entry that keeps the tracks' own colours
// first, then each palette of the list file that loads, in the list's order. A palette file
// that does not load is left out without a message; a list file that does not load leaves
// only the first entry.
class PaletteList
{
public:
    // Positions become command ids 33300 + position, which end at 33398.
    static constexpr int MAX_COUNT = 99;

    // From "Palettes/DefaultPalettes.xml" of the data folder.
    PaletteList();
    // From "DefaultPalettes.xml" in the folder (which ends with "/"); relative paths in it are
    // taken against that folder.
    explicit PaletteList(const std::wstring& paletteFolder);

    int GetCount() const { return static_cast<int>(m_palettes.size()); }
    // Null for a position outside [0, count).
    boost::shared_ptr<PaletteI> GetPalette(int position) const;

    // The paths named by the list file, made absolute; empty when it does not load.
    static std::vector<std::wstring> ReadListFile(const std::wstring& paletteFolder);

private:
    void Load(const std::wstring& paletteFolder);

    std::vector<boost::shared_ptr<PaletteI>> m_palettes;
};
