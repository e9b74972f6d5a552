#pragma once

#include <map>
#include <string>

#include <QByteArray>

class DockingPaneManager;

// The frame's named arrangements of panes and toolbars: each is one saved state of the main
// window with a layout version, kept in memory by layout id and in the settings store as the
// binary value of its name under "Layout". A layout's default copy (id + 10000) is what the
// first setup of this run made; it is never saved.
class PaneLayouts
{
public:
    static constexpr int kDefaultOffset = 10000;
    static constexpr int kLayoutVersion = 1;

    explicit PaneLayouts(DockingPaneManager& panes);

    bool HasCurrent() const { return m_current >= 0; }
    int GetCurrent() const { return m_current; }
    // Records the name and makes the layout and its default copy from the present arrangement,
    // unless they exist.
    void Register(int id, const std::wstring& name);
    // Reads the saved state of the layout and applies it; false, changing nothing, when it is
    // missing, damaged or of another version.
    bool Load(int id);
    // Applies the layout kept in memory (a default copy too); false when there is none.
    bool Apply(int id);
    // The present arrangement becomes the layout's content.
    void Capture(int id);
    // Writes the layout's content under its name; false when it cannot.
    bool Save(int id) const;
    void Clear();

    QByteArray GetState(int id) const;

private:
    DockingPaneManager& m_panes;
    std::map<int, std::wstring> m_names;
    std::map<int, QByteArray> m_states;
    int m_current = -1;
};
