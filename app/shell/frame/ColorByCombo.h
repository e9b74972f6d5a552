#pragma once

#include <boost/function.hpp>

#include <QComboBox>

class PaletteList;

// The "Color mode" box of the "View modes" toolbar: one entry per palette of the list, in list
// order, each carrying its colour-by command (33300 + position). The entries stop where the
// colour-by commands end, so that the box offers exactly what the palettes popup offers.
//
// Choosing an entry sends its command; the box never writes "ColorBy" itself except to mend a
// value that names no entry (UpdateFromSettings). GUI thread only.
class ColorByCombo : public QComboBox
{
public:
    typedef boost::function<void(unsigned)> SendCommand;

    static constexpr unsigned CONTROL_ID = 32855;
    static constexpr int MAX_VISIBLE_ROWS = 30;

    ColorByCombo(const PaletteList& palettes, SendCommand send, QWidget* parent = nullptr);

    // The toolbar pass: selects the entry of "ColorBy" when it changed since the last pass; a
    // value outside the entries is stored back as 0 first.
    void UpdateFromSettings();
    // The entry last selected by a pass or by the user; -1 before the first.
    int GetCachedSelection() const { return m_cached; }

private:
    void OnActivated(int index);

    SendCommand m_send;
    int m_cached = -1;
};
