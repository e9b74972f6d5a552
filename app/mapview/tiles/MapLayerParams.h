/*
 * Describes one map layer as data: its identity, whom to credit, which tiles it covers and how
 * their addresses are built. Users see the read-only interface, while MapLayerParams adds the
 * setters that fill it. Texts and lists are returned as copies, but the coverage and the URL
 * builder are shared, so a caller may keep them after the description is gone.
 */
#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/mapview/tiles/MapLayerCoverageI.h"
#include "app/mapview/tiles/MapTileUrlI.h"

struct MapLayerCopyright
{
    std::wstring author;
    // Empty when there is no licence to name; the attribution line is then the author alone.
    std::wstring license;
};

// One map layer's description, as its layer file gives it. Held through a shared pointer.
class MapLayerParamsI
{
public:
    virtual ~MapLayerParamsI() = default;
    // GUID and name non-empty and a tile URL builder present.
    virtual bool IsValid() const = 0;
    virtual std::wstring GetGuid() const = 0;
    // The menu caption.
    virtual std::wstring GetName() const = 0;
    virtual std::wstring GetLink() const = 0;
    // In file order.
    virtual std::vector<MapLayerCopyright> GetCopyrights() const = 0;
    virtual boost::shared_ptr<MapLayerCoverageI> GetCoverage() const = 0;
    virtual boost::shared_ptr<MapTileUrlI> GetTileUrl() const = 0;
};

// Starts out invalid: GUID, name and URL builder must all be set before IsValid returns true.
class MapLayerParams : public MapLayerParamsI
{
public:
    bool IsValid() const override;
    std::wstring GetGuid() const override { return m_guid; }
    std::wstring GetName() const override { return m_name; }
    std::wstring GetLink() const override { return m_link; }
    std::vector<MapLayerCopyright> GetCopyrights() const override { return m_copyrights; }
    boost::shared_ptr<MapLayerCoverageI> GetCoverage() const override { return m_coverage; }
    boost::shared_ptr<MapTileUrlI> GetTileUrl() const override { return m_tileUrl; }

    // Filled by the layer reader only.
    void SetGuid(const std::wstring& guid) { m_guid = guid; }
    void SetName(const std::wstring& name) { m_name = name; }
    void SetLink(const std::wstring& link) { m_link = link; }
    // Appends, unlike the other setters, which replace; a repeated notice is kept twice.
    void AddCopyright(const MapLayerCopyright& copyright) { m_copyrights.push_back(copyright); }
    void SetCoverage(boost::shared_ptr<MapLayerCoverageI> coverage) { m_coverage = coverage; }
    void SetTileUrl(boost::shared_ptr<MapTileUrlI> tileUrl) { m_tileUrl = tileUrl; }

private:
    std::wstring m_guid;
    std::wstring m_name;
    std::wstring m_link;
    std::vector<MapLayerCopyright> m_copyrights;
    // Null until set, and IsValid does not look at it.
    boost::shared_ptr<MapLayerCoverageI> m_coverage;
    boost::shared_ptr<MapTileUrlI> m_tileUrl;
};
