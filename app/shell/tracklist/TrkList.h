#pragma once

#include <memory>
#include <vector>

#include <boost/function.hpp>

#include <QTimer>

#include "app/shell/shared/ReportColSettings.h"
#include "app/shell/tracklist/TrkListMenu.h"
#include "baseui/ReportControl.h"

class FileDropTarget;
class QMenu;
class ReportColumns;
class TrackTreeModel;
class TrkColorRecordItem;
class TracksFileUI;

// The track list: the document's tree as rows of node ids (TrackTreeModel) with their check
// boxes, icons, times, colours and statistics. It follows the document through the event bus
// and changes it only through the tracks state and the tree commands: a selection sets the
// active tracks, a click on a check box hides or shows, a slow second click on a selected name
// (or the menu's Rename) edits it in place, Delete closes the selected files after the
// unsaved-files question and deletes the points of the selected folders and segments after
// asking (TrackDeletion.h), a double click or Enter locates the focused node on the map, and
// the context menu reaches Locate, Save as, Rename, Delete, Merge, Reverse and Join.
//
// The bus keeps its handlers for good: they do nothing once the list is gone. GUI thread only.
class TrkList : public ReportControl, private TrkListMenu::ListI
{
    Q_OBJECT

public:
    enum Id : int
    {
        CONTROL = 1100
    };
    // The columns' titles.
    enum Title : int
    {
        TITLE_NAME = 61750,
        TITLE_START = 61751,
        TITLE_FINISH = 61752,
        TITLE_COLOR = 61753,
        TITLE_DURATION = 61754,
        TITLE_DISTANCE = 61755,
        TITLE_POINTS = 61756
    };
    // Where a click on the name cell lands.
    enum HitArea : int
    {
        HIT_NONE = 0,
        HIT_CHECK = 1,
        HIT_TEXT = 2
    };
    enum ClickState : int
    {
        CLICK_FRESH = 0,    // a press on a row of the focused list
        CLICK_SETTLED = 1,  // a selection change or double click came
        CLICK_FOCUSED = 2,  // the list just took the focus
        CLICK_WAITING = 3   // the rename timer runs
    };

    // The file commands are not owned and outlive the list.
    TrkList(TracksFileUI& files, QWidget* parent = nullptr);
    ~TrkList() override;

    // Columns, layout, drop target and the event subscriptions; once.
    void Init();
    // Where "&Reverse" sends its command (the main window's router); nothing without one.
    void SetCommandSink(boost::function<void(unsigned)> sink)
    {
        m_menu.SetCommandSink(std::move(sink));
    }

    TrackTreeModel* GetTrackModel() const { return m_model; }
    ReportColumns* GetColumns() const { return m_columns.get(); }
    // The slow-click timer; OnRenameTimer is what its firing does.
    QTimer* GetRenameTimer() { return &m_renameTimer; }
    void OnRenameTimer();

    // Fits the map to the focused node.
    void Locate();
    // Closes the selected nodes, asking about unsaved files among them first.
    void DeleteSelected() override;
    // Removes the nodes and focuses the row that took the first one's place.
    void RemoveRows(const std::vector<int>& ids);
    // Starts the in-place editor on the focused row's name.
    void RenameFocused() override;
    // The end of an in-place edit of a node's name.
    void OnNameEdited(int id, const QString& text);
    // The context menu for the selection (TrkListMenu); the chosen command goes to RunCommand.
    std::unique_ptr<QMenu> MakeContextMenu();
    void RunCommand(TrkListMenu::Id id);
    void ShowContextMenu(const QPoint& screenPoint, bool onRow) override;

    // Which part of the name cell (in viewport coordinates) the point hits.
    HitArea HitTest(const QModelIndex& row, const QPoint& point) const;
    // Wide enough for the shown columns' titles and usual texts: a folder named after its day
    // below its file, dates, and the like.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Subscribe();
    void SetUpColumns();
    void TitleDistance();
    void OnTreeChanged();
    void OnActiveChanged();
    void OnSelectionChanged();
    void OnClicked(const QModelIndex& index);
    void OnDoubleClicked(const QModelIndex& index);
    void OnNameClicked(const QModelIndex& row, HitArea area);
    void OpenColorPopup(const QModelIndex& cell);
    bool OnKey(QKeyEvent* key, bool press);
    void ExpandMade(const std::vector<int>& made);
    // The rows as shown, from the top: expanded rows show their children.
    std::vector<QModelIndex> VisibleRows() const;
    void FocusRow(const QModelIndex& row);
    void FocusFile(int file) override;
    std::vector<int> Selection() const override;
    void RefreshTexts();

    TracksFileUI& m_files;
    TrkListMenu m_menu;
    TrackTreeModel* m_model = nullptr;
    ReportColSettings m_colSettings{L"TrackList", 3};
    std::unique_ptr<ReportColumns> m_columns;
    FileDropTarget* m_dropTarget = nullptr;
    std::unique_ptr<TrkColorRecordItem> m_colorItem;
    QTimer m_renameTimer;
    bool m_suppressRefresh = false;
    bool m_suppressSelection = false;
    ClickState m_clickState = CLICK_FRESH;
    int m_lastKeyDown = 0;
    bool m_afterDoubleClick = false;
    QPoint m_releasePoint;
    bool m_initialised = false;
};
