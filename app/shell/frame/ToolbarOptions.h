#pragma once

class QMainWindow;

// What the toolbars' customisation keeps beside the layout, under the version's "CommandBars"
// key of "Layout": large icons (24 pixels, else 16), screen tips, and shortcut keys in the tips.
struct ToolbarOptions
{
    bool largeIcons = true;
    bool screenTips = true;
    bool shortcutsInTips = false;

    static ToolbarOptions Load();
    bool Save() const;
    // Sets the icon size of the frame's toolbars and the tooltips of their commands.
    void Apply(QMainWindow* frame) const;

    bool operator==(const ToolbarOptions& other) const;
};
