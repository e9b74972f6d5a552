#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

// The entries of one recent-file list (MruManager) as a section of a menu: "&1 <path>" ..
// "1&0 <path>", paths cut to CustomizedRecentFileList::kDisplayLength characters, actions
// "cmd-<base id + i>" that run their command through the frame's CommandBars (so the command
// router's OnCommand gets them). The section is rebuilt whenever the menu is about to show.
//
// The first entry is the anchor action that the command bars put in the menu; it runs the
// base id and, while the list is empty, reads "Recent files" (string IDS_MRU_EMPTY). The
// object is a child of the menu and ends with it. GUI thread only.
class CustomizedMruMenu : public QObject
{
    Q_OBJECT

public:
    // Makes the section for the list of that base id in the menu (a QMenu; another widget
    // gets a section that is never rebuilt) and returns its anchor action.
    static QAction* Create(int baseId, QWidget* menu);

    // Lays out the entries of the list as it is now.
    void Rebuild();

private:
    CustomizedMruMenu(int baseId, QWidget* menu);
    void RunCommand(unsigned id) const;

    int m_baseId;
    QPointer<QWidget> m_menu;
    QAction* m_anchor;
    std::vector<QPointer<QAction>> m_entries;
};
