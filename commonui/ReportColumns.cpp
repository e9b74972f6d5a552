/*
 * Turns the columns a list declares into the header sections of its report control and keeps a
 * record of each one laid out, with the width it owns. The list adds and adjusts columns first;
 * Init then lays out either the saved numbers or the declared defaults, and from there on header
 * signals drive the work. The header is the authority on order and visibility, while m_laidOut is
 * the authority on widths, because the width on screen may be a shared-out one. Both sources meet
 * in GetColumns, which feeds saving, the menu and the field chooser. The m_arranging flag tells
 * the manager's own resizes from the user's drags.
 */
#include "commonui/ReportColumns.h"

#include <algorithm>
#include <set>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTreeView>

#include "baseui/ReportControl.h"
#include "baseui/UiScale.h"
#include "commonui/ColumnFit.h"
#include "commonui/FieldChooserDlg.h"
#include "commonui/IntList.h"
#include "commonui/ReportColumnsMenu.h"
#include "commonui/Translator.h"
#include "core/RegistryKey.h"

namespace {

// Any value other than 1 or 2, negative ones included, gives left alignment.
Qt::Alignment ToQtAlignment(int alignment)
{
    switch (alignment) {
        case 1:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case 2:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Runs the call after every resize of the watched widget.
class ResizeWatcher : public QObject
{
public:
    ResizeWatcher(QObject* parent, std::function<void()> call)
        : QObject(parent), m_call(std::move(call))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The base class returns false, so the watched widget still handles the event itself.
        if (event->type() == QEvent::Resize)
            m_call();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_call;
};

}  // namespace

// The settings object is not owned and is asked again when the destructor saves, so it must
// outlive the manager.
ReportColumns::ReportColumns(ReportControl* control, ReportColSettingsI* settings)
    : m_control(control), m_settings(settings)
{}

ReportColumns::~ReportColumns()
{
    // Saving reads order and visibility from the header, so it needs the control still alive;
    // without it nothing is written. The chooser pointer turns null if the dialog was destroyed
    // elsewhere, and deleting null does nothing.
    SaveLayout();
    delete m_fieldChooser.data();
}

// The default minimum width and alignment are copied at this moment, so changing those defaults
// later affects only columns added afterwards. For an item index added twice, the lookups find the
// first entry and the layout skips the second.
void ReportColumns::AddColumn(int itemIndex, int titleId, int width, bool visible)
{
    ReportColumnInfo column;
    column.itemIndex = itemIndex;
    column.titleId = titleId;
    column.width = UiScale::Pixels(width, m_control.data());
    column.minWidth = UiScale::Pixels(m_minWidth, m_control.data());
    column.visible = visible;
    column.alignment = m_alignment;
    m_defaultLayout.push_back(column);
}

// Null for an undeclared item, which makes the setters below do nothing. The pointer goes into the
// vector, so the next AddColumn may invalidate it; use it at once.
ReportColumnInfo* ReportColumns::DefaultColumn(int itemIndex)
{
    const int position = FindInDefaultLayout(itemIndex);
    return position < 0 ? nullptr : &m_defaultLayout[static_cast<size_t>(position)];
}

// Changes the declaration only, as do the three setters below. Columns already laid out are copies
// and take the change when the default layout is next applied, so call these before Init.
void ReportColumns::SetMinColumnWidth(int itemIndex, int width)
{
    if (ReportColumnInfo* column = DefaultColumn(itemIndex))
        column->minWidth = UiScale::Pixels(width, m_control.data());
}

void ReportColumns::SetUnremovable(int itemIndex)
{
    if (ReportColumnInfo* column = DefaultColumn(itemIndex))
        column->unremovable = true;
}

void ReportColumns::SetAutosize(int itemIndex, bool autoSize)
{
    if (ReportColumnInfo* column = DefaultColumn(itemIndex))
        column->autoSize = autoSize;
}

void ReportColumns::SetAlignment(int itemIndex, int alignment)
{
    if (ReportColumnInfo* column = DefaultColumn(itemIndex))
        column->alignment = alignment;
}

int ReportColumns::FindInDefaultLayout(int itemIndex) const
{
    for (size_t i = 0; i < m_defaultLayout.size(); ++i)
        if (m_defaultLayout[i].itemIndex == itemIndex)
            return static_cast<int>(i);
    return -1;
}

int ReportColumns::GetColumnTitleId(int itemIndex) const
{
    const int position = FindInDefaultLayout(itemIndex);
    return position < 0 ? 0 : m_defaultLayout[static_cast<size_t>(position)].titleId;
}

// Null once the control is destroyed, since m_control clears itself.
QHeaderView* ReportColumns::Header() const
{
    return m_control ? m_control->GetHeader() : nullptr;
}

void ReportColumns::Init()
{
    QHeaderView* header = Header();
    if (!header)
        return;
    // Using m_connections as the context object ends these connections together with the manager,
    // so no lambda runs on a destroyed one.
    QObject::connect(header, &QHeaderView::sectionResized, &m_connections,
                     [this](int section, int, int newSize) { OnSectionResized(section, newSize); });
    QObject::connect(header, &QHeaderView::sectionMoved, &m_connections,
                     [this] { UpdateFieldChooser(); });
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QHeaderView::customContextMenuRequested, &m_connections,
                     [this, header](const QPoint& pos) { OnRightClick(header->mapToGlobal(pos)); });
    // LoadLayout lays the columns out itself when it succeeds. This has to come before the field
    // chooser is created, because the chooser is filled from the columns laid out.
    if (!LoadLayout())
        AddAllColumns(m_defaultLayout, true);
    CreateFieldChooser();
    if (m_autoSizing)
        WatchAutoSize();
}

void ReportColumns::WatchAutoSize()
{
    QHeaderView* header = Header();
    // The watcher belongs to m_connections and so disappears with the manager.
    header->installEventFilter(new ResizeWatcher(&m_connections, [this] { ArrangeAutoSize(); }));
    // Rows that come, go, change or show make the columns' texts wider or narrower.
    QAbstractItemView* view = m_control->GetView();
    QAbstractItemModel* model = view->model();
    // Measuring column texts for each signal would be costly when rows arrive one by one, so a
    // burst of changes ends in a single arrangement.
    const auto later = [this] { ArrangeLater(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_connections, later);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_connections, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, &m_connections, later);
    QObject::connect(model, &QAbstractItemModel::modelReset, &m_connections, later);
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        QObject::connect(tree, &QTreeView::expanded, &m_connections, later);
        QObject::connect(tree, &QTreeView::collapsed, &m_connections, later);
    }
    ArrangeAutoSize();
}

void ReportColumns::ArrangeLater()
{
    if (m_arrangeQueued)
        return;
    m_arrangeQueued = true;
    // The flag is cleared before arranging, so a change that arises meanwhile can queue another
    // round. With m_connections as context, a pending call is dropped if the manager is destroyed
    // first.
    QTimer::singleShot(0, &m_connections, [this] {
        m_arrangeQueued = false;
        ArrangeAutoSize();
    });
}

void ReportColumns::CreateFieldChooser()
{
    const int dialogId = m_settings->GetFieldChooserDialogId();
    const int listId = m_settings->GetSublistId();
    // Without both ids m_fieldChooser stays null, and the menu then has no entry for it.
    if (dialogId == 0 || listId == 0)
        return;
    m_fieldChooser = new FieldChooserDlg(static_cast<unsigned>(dialogId), listId, m_control,
                                         [this](int itemIndex) { ShowColumn(itemIndex, true); });
    m_fieldChooser->Create();
    UpdateFieldChooser();
}

FieldChooserDlg* ReportColumns::GetFieldChooser() const
{
    return m_fieldChooser.data();
}

// Starts from all sections hidden and shows those the layout asks for, in its order. With three
// sections and items 2, 0, 2, 9, item 2 goes to place 0 and item 0 to place 1; the repeated 2 and
// the out-of-range 9 are skipped, and section 1 stays hidden.
void ReportColumns::AddAllColumns(const std::vector<ReportColumnInfo>& layout, bool isDefault)
{
    QHeaderView* header = Header();
    if (!header)
        return;
    const int sections = header->count();
    const bool anyVisible = std::any_of(layout.begin(), layout.end(),
                                        [](const ReportColumnInfo& c) { return c.visible; });
    m_laidOut.clear();
    m_fitted.clear();
    {
        // The guard covers only this block: ArrangeAutoSize below returns at once while the flag
        // is set.
        const QScopedValueRollback<bool> arranging(m_arranging, true);
        for (int section = 0; section < sections; ++section)
            header->hideSection(section);
        header->setSectionsClickable(m_sortable);
        int position = 0;
        for (ReportColumnInfo column : layout) {
            if (column.itemIndex < 0 || column.itemIndex >= sections ||
                m_laidOut.count(column.itemIndex))
                continue;
            // A layout that marks no column visible shows all of them instead of leaving an empty
            // header.
            column.visible = column.visible || !anyVisible;
            LayOutColumn(column, position++, isDefault);
        }
    }
    UpdateFieldChooser();
    ArrangeAutoSize();
}

void ReportColumns::LayOutColumn(const ReportColumnInfo& column, int position, bool isDefault)
{
    QHeaderView* header = Header();
    // Recorded first, because SetTitle at the end looks the column up here.
    m_laidOut[column.itemIndex] = column;
    if (isDefault)
        m_fitted.insert(column.itemIndex);
    m_control->GetModel()->setHeaderData(column.itemIndex, Qt::Horizontal,
                                         static_cast<int>(ToQtAlignment(column.alignment)),
                                         Qt::TextAlignmentRole);
    // Columns are placed from left to right, so the section being moved comes from this place or
    // further right and those already placed do not shift.
    header->moveSection(header->visualIndex(column.itemIndex), position);
    header->resizeSection(column.itemIndex, std::max(column.width, 1));
    header->setSectionHidden(column.itemIndex, !column.visible);
    // Comes after showing the section, since a hidden one cannot be measured against its title.
    SetTitle(column.itemIndex, std::wstring());
}

// The title is rebuilt from the translated text each time, so suffixes replace one another: "Name"
// given " (3)" and then " (5)" reads "Name (5)". An empty suffix restores the plain title.
void ReportColumns::SetTitle(int itemIndex, const std::wstring& suffix)
{
    const auto it = m_laidOut.find(itemIndex);
    if (it == m_laidOut.end())
        return;
    const std::wstring title = Translator::LoadStr(static_cast<unsigned>(it->second.titleId));
    m_control->GetModel()->setHeaderData(itemIndex, Qt::Horizontal,
                                         QString::fromStdWString(title + suffix));
    FitToTitle(itemIndex);
}

// Only ever widens. A column of width 55 whose title needs 80 becomes 80, and a later title
// needing 60 leaves it at 80.
void ReportColumns::FitToTitle(int itemIndex)
{
    QHeaderView* header = Header();
    const auto it = m_laidOut.find(itemIndex);
    // A hidden section has no size hint; it is fitted when it shows.
    if (!header || it == m_laidOut.end() || !m_fitted.count(itemIndex) ||
        header->isSectionHidden(itemIndex))
        return;
    const int wanted = header->sectionSizeHint(itemIndex);
    if (wanted <= it->second.width)
        return;
    it->second.width = wanted;
    // Otherwise OnSectionResized would take this for a drag and stop the column from following its
    // title.
    const QScopedValueRollback<bool> arranging(m_arranging, true);
    header->resizeSection(itemIndex, wanted);
}

// Records a width the user chose. Hiding a section reports a size of 0, which must not replace the
// width needed to show it again.
void ReportColumns::OnSectionResized(int itemIndex, int newSize)
{
    const auto it = m_laidOut.find(itemIndex);
    if (m_arranging || it == m_laidOut.end() || newSize <= 0 ||
        Header()->isSectionHidden(itemIndex))
        return;
    // The header's own minimum is one for all sections; each column keeps its own here.
    if (newSize < it->second.minWidth) {
        // This resize signals again and re-enters the method with the minimum, and that inner call
        // does the recording. With a minimum of 55, a drag to 30 is stored as 55, so there is
        // nothing left to do here.
        Header()->resizeSection(itemIndex, it->second.minWidth);
        return;
    }
    it->second.width = newSize;
    m_fitted.erase(itemIndex);
    ArrangeAutoSize(itemIndex);
}

// Without a kept item only the sections on screen change and the columns' own widths stay, so
// repeated resizing of the control keeps working from the same proportions. After a drag the
// results are stored as the new own widths; hidden columns keep theirs.
void ReportColumns::ArrangeAutoSize(int keptItem)
{
    QHeaderView* header = Header();
    if (!m_autoSizing || !header || m_arranging)
        return;
    std::vector<int> shown;
    std::vector<FitColumn> columns;
    for (int itemIndex : VisualOrder()) {
        if (header->isSectionHidden(itemIndex))
            continue;
        const ReportColumnInfo& column = m_laidOut.at(itemIndex);
        // Never narrower than the title and the texts of the rows shown.
        const int least = std::max({column.minWidth, header->sectionSizeHint(itemIndex),
                                    m_control->GetView()->sizeHintForColumn(itemIndex)});
        shown.push_back(itemIndex);
        // The dragged column counts as fixed for this round, so the others absorb the difference.
        columns.push_back({column.width, least, column.autoSize && itemIndex != keptItem});
    }
    // The result is read by index below, so it must hold one width per entry, in the order of
    // shown.
    const std::vector<int> widths =
        FitColumnsToWidth(columns, m_control->GetView()->viewport()->width());
    // Without the guard each resize below would come back through OnSectionResized as a drag and
    // start another arrangement.
    const QScopedValueRollback<bool> arranging(m_arranging, true);
    for (size_t i = 0; i < shown.size(); ++i) {
        header->resizeSection(shown[i], widths[i]);
        if (keptItem >= 0)
            m_laidOut.at(shown[i]).width = widths[i];
    }
}

// Holds hidden columns too, since they keep their place in the header; sections that were never
// laid out are left out.
std::vector<int> ReportColumns::VisualOrder() const
{
    std::vector<int> order;
    for (const auto& entry : m_laidOut)
        order.push_back(entry.first);
    QHeaderView* header = Header();
    std::sort(order.begin(), order.end(),
              [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
    return order;
}

// Visibility comes from the header, but the width is the column's own, not the one auto-sizing
// gave it on screen. Saved layouts therefore do not depend on how wide the control happened to be.
std::vector<ReportColumnInfo> ReportColumns::GetColumns() const
{
    std::vector<ReportColumnInfo> columns;
    QHeaderView* header = Header();
    for (int itemIndex : VisualOrder()) {
        ReportColumnInfo column = m_laidOut.at(itemIndex);
        column.visible = !header->isSectionHidden(itemIndex);
        columns.push_back(column);
    }
    return columns;
}

void ReportColumns::ShowColumn(int itemIndex, bool show)
{
    QHeaderView* header = Header();
    const auto it = m_laidOut.find(itemIndex);
    if (!header || it == m_laidOut.end())
        return;
    {
        // The flag must be down again before FitToTitle and ArrangeAutoSize: the latter does
        // nothing while it is set.
        const QScopedValueRollback<bool> arranging(m_arranging, true);
        header->setSectionHidden(itemIndex, !show);
        if (show)
            header->resizeSection(itemIndex, std::max(it->second.width, it->second.minWidth));
    }
    if (show)
        FitToTitle(itemIndex);
    ArrangeAutoSize();
    UpdateFieldChooser();
}

// The position counts hidden columns as well, matching the list the header menu is built from.
// With items 4, 1, 3 in visual order, position 1 toggles item 1.
void ReportColumns::RemoveColumn(int position)
{
    const std::vector<int> order = VisualOrder();
    if (position < 0 || position >= static_cast<int>(order.size()))
        return;
    const int itemIndex = order[static_cast<size_t>(position)];
    ShowColumn(itemIndex, Header()->isSectionHidden(itemIndex));
}

void ReportColumns::UpdateFieldChooser()
{
    if (!m_fieldChooser)
        return;
    std::vector<FieldChooserDlg::Entry> hidden;
    // The texts come from the model, so they include any suffix added to a title.
    for (const ReportColumnInfo& column : GetColumns())
        if (!column.visible)
            hidden.push_back(
                {column.itemIndex,
                 m_control->GetModel()->headerData(column.itemIndex, Qt::Horizontal).toString()});
    m_fieldChooser->SetEntries(hidden);
}

void ReportColumns::OnTitlesUpdated()
{
    UpdateFieldChooser();
}

// A column without title text stays blank and gets no suffix. The longer title may raise the
// column's least width, hence the new arrangement.
void ReportColumns::AddTextToTitle(int itemIndex, const std::wstring& text)
{
    const auto it = m_laidOut.find(itemIndex);
    if (it == m_laidOut.end() ||
        Translator::LoadStr(static_cast<unsigned>(it->second.titleId)).empty())
        return;
    SetTitle(itemIndex, text);
    ArrangeAutoSize();
}

// Returns false, leaving the default layout to the caller, when nothing usable is stored or the
// version differs; raising the version thus discards old layouts. A valid list is the version plus
// groups of three: 1,2,80,1,0,60,0 has seven numbers and puts item 2 first, 80 wide and visible,
// then item 0, 60 wide and hidden.
bool ReportColumns::LoadLayout()
{
    const std::wstring key = m_settings->GetRegKey();
    const std::wstring name = m_settings->GetRegValueName();
    if (key.empty() || name.empty())
        return false;
    const RegistryKey store(key, RegistryKey::CurrentUserApp, false);
    const std::vector<int> numbers = IntList::Parse(store.ReadString(name, std::wstring()));
    if (numbers.empty() || numbers[0] != m_settings->GetLayoutVersion() || numbers.size() % 3 != 1)
        return false;
    std::vector<ReportColumnInfo> layout;
    std::set<int> seen;
    for (size_t i = 1; i + 2 < numbers.size(); i += 3) {
        // Columns the list no longer declares, and repeats, would show no data.
        const int position = FindInDefaultLayout(numbers[i]);
        if (position < 0 || !seen.insert(numbers[i]).second)
            continue;
        // Only order, width and visibility are the user's; title, minimum, alignment and the other
        // settings come from the current declaration.
        ReportColumnInfo column = m_defaultLayout[static_cast<size_t>(position)];
        column.width = numbers[i + 1];
        column.visible = numbers[i + 2] != 0;
        layout.push_back(column);
    }
    if (layout.empty())
        return false;
    AddAllColumns(layout, false);
    return true;
}

// Writes the layout in the form LoadLayout reads. An empty key or value name means the list does
// not keep its layout.
bool ReportColumns::SaveLayout()
{
    if (!m_control || !Header())
        return false;
    const std::wstring key = m_settings->GetRegKey();
    const std::wstring name = m_settings->GetRegValueName();
    if (key.empty() || name.empty())
        return false;
    std::vector<int> numbers{m_settings->GetLayoutVersion()};
    for (const ReportColumnInfo& column : GetColumns()) {
        numbers.push_back(column.itemIndex);
        numbers.push_back(column.width);
        numbers.push_back(column.visible ? 1 : 0);
    }
    RegistryKey store(key, RegistryKey::CurrentUserApp, true);
    return store.WriteString(name, IntList::Join(numbers));
}

// ---- the header's context menu ----

void ReportColumns::OnRightClick(const QPoint& screenPoint)
{
    if (!m_control)
        return;
    const std::vector<ReportColumnInfo> columns = GetColumns();
    // Command ids depend on this count: with five columns, 1 to 5 toggle a column, 6 opens the
    // field chooser and 7 restores the defaults. The restore id stays at count + 2 even when there
    // is no chooser entry.
    const int count = static_cast<int>(columns.size());
    ReportColumnsMenu menu(m_control, Translator::LoadStr(m_settings->GetColumnsStrId()));
    for (const ReportColumnInfo& column : columns) {
        menu.AddColumn(
            m_control->GetModel()->headerData(column.itemIndex, Qt::Horizontal).toString(),
            column.visible, !column.unremovable);
    }
    if (m_fieldChooser)
        menu.AddEntry(Translator::LoadStr(m_settings->GetFieldChooserStrId()), count + 1);
    menu.AddEntry(Translator::LoadStr(m_settings->GetRestoreStrId()), count + 2);
    ProcessCommand(menu.Exec(screenPoint), count);
}

// The count must be the one the menu was built with. Ids start at 1 and positions at 0, so id 3
// toggles position 2; an id outside the known ones changes nothing and returns false.
bool ReportColumns::ProcessCommand(int id, int count)
{
    if (id >= 1 && id <= count) {
        RemoveColumn(id - 1);
        return true;
    }
    if (id == count + 1 && m_fieldChooser) {
        UpdateFieldChooser();
        m_fieldChooser->show();
        return true;
    }
    if (id == count + 2) {
        m_control->BeginUpdate();
        // User changes go to the copies in m_laidOut, so the default layout is still as declared,
        // and its columns follow their titles again.
        AddAllColumns(m_defaultLayout, true);
        m_control->EndUpdate();
        return true;
    }
    return false;
}
