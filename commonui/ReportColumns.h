#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "baseui/ReportControl.h"
#include "commonui/ReportColumnInfo.h"

class FieldChooserDlg;
class QHeaderView;
class QPoint;

// The columns of one report: a default layout declared by the list, changed by the user
// (show, hide, move, resize, the field chooser, the header menu's restore), saved when the
// manager is destroyed and restored by Init. Columns are the control's header sections by
// item index; "the control's column list" is the columns laid out, in visual order.
//
// Saved as "version,item,width,visible,..." in visual order. A saved column whose item index
// the default layout lacks, or that repeats, is dropped; nothing left gives the default.
//
// The widths and minimums a list declares are in classic dialog pixels (UiScale.h) and are
// scaled to the control's font; a column of the default layout is also widened to its title,
// until the user resizes it. Saved widths are the user's and are laid out as they are.
//
// With auto column sizing on, the columns that auto-size (all but those SetAutosize turns off)
// share the width the others leave in the control, in proportion to their own widths and never
// narrower than their titles and the texts of the rows shown: they follow the control's width.
// Dragging such a column keeps it at the new width and makes the current widths the columns' own.
// Destroy the manager before the control. GUI thread only.
class ReportColumns
{
public:
    ReportColumns(ReportControl* control, ReportColSettingsI* settings);
    virtual ~ReportColumns();

    ReportColumns(const ReportColumns&) = delete;
    ReportColumns& operator=(const ReportColumns&) = delete;

    void SetDefaultSortable(bool sortable) { m_sortable = sortable; }
    void SetDefaultMinWidth(int width) { m_minWidth = width; }
    void SetDefaultAlignment(int alignment) { m_alignment = alignment; }
    // Off by default; set before Init.
    void SetAutoColumnSizing(bool on) { m_autoSizing = on; }
    void AddColumn(int itemIndex, int titleId, int width, bool visible);
    void SetMinColumnWidth(int itemIndex, int width);
    void SetUnremovable(int itemIndex);
    void SetAutosize(int itemIndex, bool autoSize);
    void SetAlignment(int itemIndex, int alignment);

    void Init();
    // The header's context menu at a screen point.
    void OnRightClick(const QPoint& screenPoint);
    int GetColumnTitleId(int itemIndex) const;
    void OnTitlesUpdated();
    void AddTextToTitle(int itemIndex, const std::wstring& text);

    // The laid-out columns, in visual order.
    std::vector<ReportColumnInfo> GetColumns() const;
    FieldChooserDlg* GetFieldChooser() const;

protected:
    bool LoadLayout();
    bool SaveLayout();
    // Lays the columns out; the default layout's columns are widened to their titles.
    void AddAllColumns(const std::vector<ReportColumnInfo>& layout, bool isDefault);
    int FindInDefaultLayout(int itemIndex) const;
    bool ProcessCommand(int id, int count);
    // Toggles the visibility of the column at that place of the column list.
    void RemoveColumn(int position);

private:
    ReportColumnInfo* DefaultColumn(int itemIndex);
    std::vector<int> VisualOrder() const;
    QHeaderView* Header() const;
    void LayOutColumn(const ReportColumnInfo& column, int position, bool isDefault);
    void SetTitle(int itemIndex, const std::wstring& suffix);
    void OnSectionResized(int itemIndex, int newSize);
    void FitToTitle(int itemIndex);
    // Shares the control's width out among the auto-sized columns; the kept one (a column the
    // user just dragged) stays as it is and the others' widths become their own.
    void ArrangeAutoSize(int keptItem = -1);
    void WatchAutoSize();
    // Arranges once control is back in the event loop, however often asked before.
    void ArrangeLater();
    void ShowColumn(int itemIndex, bool show);
    void UpdateFieldChooser();
    void CreateFieldChooser();

    QPointer<ReportControl> m_control;
    ReportColSettingsI* m_settings;
    std::vector<ReportColumnInfo> m_defaultLayout;
    QPointer<FieldChooserDlg> m_fieldChooser;
    bool m_sortable = true;
    // In classic dialog pixels, as the list declares them.
    int m_minWidth = 55;
    bool m_autoSizing = false;
    // Set while the manager itself resizes sections, which are then no choice of the user's.
    bool m_arranging = false;
    bool m_arrangeQueued = false;
    // Columns of the default layout the user has not resized: they follow their titles.
    std::set<int> m_fitted;
    int m_alignment = 0;
    // The columns laid out, by item index, with the widths they had when last shown.
    std::map<int, ReportColumnInfo> m_laidOut;
    QObject m_connections;
};
