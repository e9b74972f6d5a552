#pragma once

#include <memory>
#include <vector>

#include <boost/function.hpp>

class QMenu;
class QWidget;
class TracksFileUI;

// The track list's context menu and the commands it runs: Locate, Save as, Rename, Delete (its
// text "Close" while only files are selected), Merge, Reverse and Join; Remove is left out.
// Rename wants one selected row, Merge and Join two or more. Rename, Delete and the focus on a
// merged file are the list's own (ListI). GUI thread only.
class TrkListMenu
{
public:
    enum Id : int
    {
        CONTEXT_MENU = 1130,
        CMD_LOCATE = 1131,
        CMD_DELETE = 1132,
        CMD_REMOVE = 1133,
        CMD_RENAME = 1134,
        CMD_SAVE_AS = 1135,
        CMD_MERGE = 1136,
        CMD_JOIN = 1137,
        CMD_REVERSE = 1138,
        // The Delete entry's text when only files are selected: they close, nothing is deleted.
        CLOSE_TEXT = 1139
    };

    // What the menu asks of the list it serves.
    class ListI
    {
    public:
        virtual ~ListI() = default;
        // The selected nodes, in the rows' order.
        virtual std::vector<int> Selection() const = 0;
        virtual void RenameFocused() = 0;
        virtual void DeleteSelected() = 0;
        // Selects and focuses the file's row; nothing while it has none.
        virtual void FocusFile(int file) = 0;
    };

    // The list and the file commands are not owned and outlive the menu.
    TrkListMenu(ListI& list, TracksFileUI& files);

    // Where "&Reverse" sends its command (the main window's router); nothing without one.
    void SetCommandSink(boost::function<void(unsigned)> sink) { m_sendCommand = std::move(sink); }

    // The menu over the list for the selection, its entries greyed as the selection allows.
    std::unique_ptr<QMenu> Make(QWidget* list) const;
    void Run(Id id);

private:
    ListI& m_list;
    TracksFileUI& m_files;
    boost::function<void(unsigned)> m_sendCommand;
    // A merge's file comes at a later tick, when the menu (and its list) may be gone.
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};
