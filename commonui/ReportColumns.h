#pragma once

#include <map>
#include <memory>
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
    void AddAllColumns(const std::vector<ReportColumnInfo>& layout);
    int FindInDefaultLayout(int itemIndex) const;
    bool ProcessCommand(int id, int count);
    // Toggles the visibility of the column at that place of the column list.
    void RemoveColumn(int position);

private:
    ReportColumnInfo* DefaultColumn(int itemIndex);
    std::vector<int> VisualOrder() const;
    QHeaderView* Header() const;
    void SetTitle(int itemIndex, const std::wstring& suffix);
    void OnSectionResized(int itemIndex, int newSize);
    void ShowColumn(int itemIndex, bool show);
    void UpdateFieldChooser();
    void CreateFieldChooser();

    QPointer<ReportControl> m_control;
    ReportColSettingsI* m_settings;
    std::vector<ReportColumnInfo> m_defaultLayout;
    QPointer<FieldChooserDlg> m_fieldChooser;
    bool m_sortable = true;
    int m_minWidth = 55;
    int m_alignment = 0;
    // The columns laid out, by item index, with the widths they had when last shown.
    std::map<int, ReportColumnInfo> m_laidOut;
    QObject m_connections;
};
