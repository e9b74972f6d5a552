#pragma once

#include <boost/function.hpp>

class CmdUI;
class ColorByCombo;
class MainFrameI;
class PaletteList;
class QToolBar;
class TracksFileUI;
struct CreateControlRequest;

// The command module of the View menu and the "View modes" toolbar: the map's display toggles
// (32851-32854, 32870), the quick-launch panel (32872), the colour-by choice (33300-33399 and
// the "Color mode" box), the palettes popup (32873) and the map layers, as a popup (32871) and
// as the menu of the "Map" toolbar button (33050-33099). It keeps no state of its own: the
// options live in the view settings. GUI thread only.
class ViewUI
{
public:
    typedef boost::function<void(unsigned)> SendCommand;

    enum Command : unsigned
    {
        CMD_MAP_CENTER = 32851,
        CMD_SCALE = 32852,
        CMD_FILTERED_POINTS = 32853,
        CMD_ARROWS = 32854,
        CMD_MAP = 32870,
        CMD_MAP_LAYERS = 32871,
        CMD_QUICK_LAUNCH = 32872,
        CMD_PALETTES = 32873
    };

    // send runs a command through the frame (as a menu click would); files and palettes
    // outlive the module. Without palettes the map view's list is used, read only when the
    // toolbar is built, so that making the module writes no setting.
    ViewUI(const TracksFileUI& files, const PaletteList* palettes, SendCommand send);

    void RegisterCommands(MainFrameI& frame);

    void OnCommand(unsigned id);
    void OnCommandUI(CmdUI* state);
    int OnCreateControl(CreateControlRequest* request);
    // Puts the "Color mode" box before the "Map" button (third when there is none).
    void InsertColorByCombo(QToolBar* toolBar);

private:
    const TracksFileUI& m_files;
    const PaletteList* m_palettes;
    SendCommand m_send;
};
