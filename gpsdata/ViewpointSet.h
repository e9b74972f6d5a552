#pragma once

#include <string>
#include <vector>

#include "gpsdata/Viewpoint.h"

// A list of viewpoints kept in an XML file, one of them marked as the default by its id. The
// file holds a "viewpoints" element with one element per viewpoint, whose attributes "name",
// "rendermode", "heading", "tilt", "bank", "alt", "lat" and "lon" give its fields, angles in
// degrees. Numbers are read and written locale-free; an attribute that is missing or no
// finite number reads as 0. Ids and the default mark are not stored: each read gives new ids.
class ViewpointSet
{
public:
    // Keeps the path and reads the file; a file that cannot be read leaves the list empty.
    explicit ViewpointSet(const std::wstring& path);

    // Appends the viewpoints of the file, with new ids. False, the list unchanged, when the
    // file cannot be read or is no XML document; true also when it holds no "viewpoints".
    bool Load();
    // Writes the whole list. The file is replaced only once the new one is completely on disk,
    // so a failed save (false) leaves the old file as it was.
    bool Save() const;

    // Appends a copy, its id included; always true.
    bool Add(const Viewpoint& viewpoint);
    // False for the default id and for an id no viewpoint has.
    bool Remove(int id);
    // These throw std::out_of_range when there is no such viewpoint.
    Viewpoint& Get(int index);
    Viewpoint& GetById(int id);
    Viewpoint& GetDefault();
    // Sets the default id without checking it; always true.
    bool SetDefault(int id);
    int GetDefaultId() const { return m_defaultId; }
    int GetSize() const { return static_cast<int>(m_viewpoints.size()); }

private:
    std::vector<Viewpoint>::iterator Find(int id);

    std::wstring m_path;
    std::vector<Viewpoint> m_viewpoints;
    int m_defaultId = 0;
};
