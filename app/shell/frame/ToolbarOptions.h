#pragma once

class QMainWindow;
class QWidget;

// What the toolbars' customisation keeps beside the layout, under the version's "CommandBars"
// key of "Layout": large icons (24 pixels, else 16), screen tips, and shortcut keys in the tips.
struct ToolbarOptions
{
    bool largeIcons = true;
    bool screenTips = true;
    bool shortcutsInTips = false;

    static ToolbarOptions Load();
    bool Save() const;
    // Sets the icon size of the frame's toolbars and the tooltips of their commands: the
    // command's tip, with the first of the frame's shortcut keys for it when shortcutsInTips;
    // without screenTips the buttons show no tip at all.
    void Apply(QMainWindow* frame) const;
    // Whether the toolbar button shows its tooltip.
    static bool ShowsTip(const QWidget& button);

    bool operator==(const ToolbarOptions& other) const;
};
