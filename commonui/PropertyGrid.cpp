/*
 * Shows captions and values in a two-column tree grouped under categories, and remembers which
 * categories are open. Items are found by the id stored in their caption cell; a change of value
 * text leads to new column widths through ApplyDivider. Two maps hold the expansion state: the
 * saved one decides how a new category starts, the current one follows the user. SetRegSection
 * must come before the categories are added, since loading does not expand or collapse existing
 * ones. The destructor writes the state back.
 */
#include "commonui/PropertyGrid.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>

#include "baseui/ItemCellWidth.h"
#include "commonui/IntList.h"
#include "commonui/Translator.h"
#include "core/RegistryKey.h"

namespace {

// The id sits on the caption cell in column 0 only, so searches and signal handlers read it from
// there.
const int kIdRole = Qt::UserRole;
const wchar_t kStateValue[] = L"PropExpanded";

}  // namespace

PropertyGrid::PropertyGrid(QWidget* parent)
    : QTreeView(parent), m_model(new QStandardItemModel(this))
{
    m_model->setColumnCount(2);
    setModel(m_model);
    header()->hide();
    // The value column is sized by ApplyDivider: values wider than the room scroll, never cut.
    header()->setStretchLastSection(false);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        SendNotifyMessageW(kNodeToggled, index.data(kIdRole).toInt());
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        SendNotifyMessageW(kNodeToggled, index.data(kIdRole).toInt());
    });
}

PropertyGrid::~PropertyGrid()
{
    SaveSettings();
}

QStandardItem* PropertyGrid::AddChildItem(QStandardItem* parent, int id, ValueType type)
{
    // A null parent is allowed and adds nothing, so the result of a failed FindItem can be passed
    // in directly.
    if (!parent)
        return nullptr;
    auto* caption =
        new QStandardItem(QString::fromStdWString(Translator::LoadStr(static_cast<unsigned>(id))));
    caption->setData(id, kIdRole);
    caption->setEditable(false);
    auto* value = new QStandardItem;
    value->setEditable(type != ReadOnly);
    parent->appendRow({caption, value});
    // ClearAllItems goes through this list, which holds no categories because they have no value.
    m_itemIds.push_back(id);
    return caption;
}

QStandardItem* PropertyGrid::AddNodeItem(int id, bool expanded)
{
    auto* node =
        new QStandardItem(QString::fromStdWString(Translator::LoadStr(static_cast<unsigned>(id))));
    node->setData(id, kIdRole);
    node->setEditable(false);
    QFont bold = font();
    bold.setBold(true);
    node->setFont(bold);
    auto* filler = new QStandardItem;
    filler->setEditable(false);
    m_model->appendRow({node, filler});
    // A category has no value: its caption may take the whole row.
    setFirstColumnSpanned(node->row(), QModelIndex(), true);
    // emplace keeps an existing entry, so a state loaded from the settings wins over the expanded
    // argument, which serves only as the default for an unknown id.
    const auto saved = m_savedState.emplace(id, expanded).first;
    if (saved->second)
        expand(node->index());
    return node;
}

// Searches depth first and returns the first match, so with a repeated id only the earliest item
// is reachable.
QStandardItem* PropertyGrid::FindIn(QStandardItem* parent, int id) const
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem* child = parent->child(row, 0);
        if (child->data(kIdRole).toInt() == id)
            return child;
        if (QStandardItem* found = FindIn(child, id))
            return found;
    }
    return nullptr;
}

QStandardItem* PropertyGrid::FindItem(int id) const
{
    return FindIn(m_model->invisibleRootItem(), id);
}

static QStandardItem* ValueCell(QStandardItem* caption)
{
    QStandardItem* parent = caption->parent();
    // Qt gives a top-level item no parent, so a category yields null here and setting or reading
    // its value has no effect.
    return parent ? parent->child(caption->row(), 1) : nullptr;
}

bool PropertyGrid::SetValueText(int id, const std::wstring& value)
{
    QStandardItem* item = FindItem(id);
    QStandardItem* cell = item ? ValueCell(item) : nullptr;
    const QString text = QString::fromStdWString(value);
    // The result tells the caller whether the widths may have changed; an unknown id or an equal
    // text needs no new layout.
    if (!cell || cell->text() == text)
        return false;
    cell->setText(text);
    return true;
}

void PropertyGrid::UpdateItem(int id, const std::wstring& value)
{
    if (SetValueText(id, value))
        ApplyDivider();
}

void PropertyGrid::UpdateItems(const std::vector<std::pair<int, std::wstring>>& values)
{
    bool changed = false;
    // SetValueText stands before the || so that it runs for each pair; the other way round, the
    // first change would stop all later updates.
    for (const auto& [id, value] : values)
        changed = SetValueText(id, value) || changed;
    // The columns are measured once for the whole batch, because ApplyDivider walks through all
    // the items twice.
    if (changed)
        ApplyDivider();
}

std::wstring PropertyGrid::GetValue(int id) const
{
    QStandardItem* item = FindItem(id);
    QStandardItem* cell = item ? ValueCell(item) : nullptr;
    return cell ? cell->text().toStdWString() : std::wstring();
}

// Blanks the value texts but keeps the items, their captions and the expansion state.
void PropertyGrid::ClearAllItems()
{
    std::vector<std::pair<int, std::wstring>> blanks;
    for (int id : m_itemIds)
        blanks.emplace_back(id, std::wstring());
    UpdateItems(blanks);
}

void PropertyGrid::SetRegSection(const std::wstring& section)
{
    m_section = section;
    LoadSettings();
}

long PropertyGrid::SendNotifyMessageW(unsigned int code, long item)
{
    // The state is asked from the view rather than passed in, so opening and closing share one
    // code. Other codes are ignored.
    if (code == kNodeToggled)
        if (QStandardItem* node = FindItem(static_cast<int>(item)))
            m_currentState[static_cast<int>(item)] = isExpanded(node->index());
    return 0;
}

void PropertyGrid::LoadSettings()
{
    if (m_section.empty())
        return;
    const RegistryKey key(m_section, RegistryKey::CurrentUserApp, true);
    const std::vector<int> numbers = IntList::Parse(key.ReadString(kStateValue, std::wstring()));
    // The text is a list of pairs, id then 1 or 0: "5,1,8,0" means 5 open and 8 closed. An odd
    // count cannot be paired, so the whole list is ignored and the defaults apply.
    if (numbers.empty() || numbers.size() % 2 != 0)
        return;
    for (size_t i = 0; i < numbers.size(); i += 2)
        m_savedState[numbers[i]] = numbers[i + 1] != 0;
    // Starting from the saved state keeps the entries of categories that are not added this time,
    // so that saving does not lose them.
    m_currentState = m_savedState;
}

void PropertyGrid::SaveSettings()
{
    if (m_section.empty())
        return;
    std::vector<int> numbers;
    bool changed = false;
    for (const auto& [id, expanded] : m_currentState) {
        numbers.push_back(id);
        numbers.push_back(expanded ? 1 : 0);
        const auto saved = m_savedState.find(id);
        // An id missing from the saved state or holding another value there marks the list as
        // changed. Opening a category and closing it again leaves nothing to write.
        changed = changed || saved == m_savedState.end() || saved->second != expanded;
    }
    if (changed)
        RegistryKey(m_section, RegistryKey::CurrentUserApp, true)
            .WriteString(kStateValue, IntList::Join(numbers));
}

void PropertyGrid::SetViewDivider(double fraction)
{
    // The limits leave each column at least a tenth of the width as its share.
    m_divider = std::clamp(fraction, 0.1, 0.9);
    ApplyDivider();
}

void PropertyGrid::ApplyDivider()
{
    // The caption column gets its share or its widest caption, whichever is more, and the value
    // column the rest or its widest value. With 300 pixels, a divider of 0.4 and captions 150
    // wide, the share of 120 is raised to 150 and 150 remain; a value 200 wide then makes the
    // columns 350 in all, and the view scrolls.
    const int caption =
        std::max(static_cast<int>(viewport()->width() * m_divider), GetCaptionWidth());
    setColumnWidth(0, caption);
    setColumnWidth(1, std::max(viewport()->width() - caption, GetValueWidth()));
}

int PropertyGrid::GetValueWidth() const
{
    // Values are in the second column, which the tree does not indent, hence depth 0.
    return WidestItemCell(1, 0);
}

int PropertyGrid::CellWidth(const QString& text, int depth) const
{
    return ItemCellWidth(*this, text) + indentation() * depth;
}

int PropertyGrid::GetCaptionWidth() const
{
    // Items sit one indentation in, below the root's expand marks.
    return WidestItemCell(0, rootIsDecorated() ? 2 : 1);
}

// Measures only the direct children of categories. A category's own caption is left out because it
// spans both columns and must not widen the first one.
int PropertyGrid::WidestItemCell(int column, int depth) const
{
    int widest = 0;
    QStandardItem* root = m_model->invisibleRootItem();
    for (int node = 0; node < root->rowCount(); ++node) {
        QStandardItem* category = root->child(node, 0);
        for (int row = 0; row < category->rowCount(); ++row) {
            if (const QStandardItem* cell = category->child(row, column))
                widest = std::max(widest, CellWidth(cell->text(), depth));
        }
    }
    return widest;
}

QSize PropertyGrid::sizeHint() const
{
    return QSize(GetWidthFor(m_samples), QTreeView::sizeHint().height());
}

int PropertyGrid::GetWidthFor(const QStringList& values) const
{
    int widest = 0;
    for (const QString& value : values)
        widest = std::max(widest, CellWidth(value, 0));
    // Room for the vertical scroll bar and both frame edges is included, so the values still fit
    // when the bar appears.
    return GetCaptionWidth() + widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
           2 * frameWidth();
}

void PropertyGrid::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // The widths depend on the viewport, so they are worked out again after the base class has
    // handled the new size.
    ApplyDivider();
}
