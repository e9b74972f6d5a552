/*
 * Keeps a copy of the tree's shape, with the row texts, and serves it to Qt views by node id. Sync
 * walks the document's tree from the root and turns differences into insertions, removals and
 * moves; the Refresh methods announce changed contents without touching the rows. Node 0 is the
 * invisible root that stands behind the invalid index. A node's cached row must equal its place in
 * the parent's children, because IndexOf builds indexes from it, so code that changes a child list
 * calls Renumber before the end notice to the views.
 */
#include "app/shell/tracklist/TrackTreeModel.h"

#include <algorithm>
#include <unordered_set>

#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateI.h"
#include "app/shell/tracklist/TrackListImages.h"

TrackTreeModel::TrackTreeModel(const TrackTreeHolder& holder, const TracksStateI& state,
                               const TrackDrawAttrsImpl& colors, QObject* parent)
    : QAbstractItemModel(parent), m_holder(holder), m_state(state), m_colors(colors)
{
    m_nodes[0] = Node();
    m_cells.SetColumnCount(COLUMN_COUNT);
    m_cells.SetIcons(&TrackListImages::RowIcons());
}

std::vector<int> TrackTreeModel::Sync(const std::vector<int>& removed)
{
    // The listed ids go first whether or not the tree still has them, so a listed node that is
    // back in the tree gets a fresh row. A child may already be gone with its parent, hence the
    // HasRow test.
    for (int id : removed)
        if (HasRow(id))
            RemoveRow(id);
    std::vector<int> made;
    SyncChildren(0, made);
    return made;
}

void TrackTreeModel::SyncChildren(int id, std::vector<int>& made)
{
    std::vector<int> wanted;
    const TrackTreeReaderI& reader = *m_holder.GetReader();
    if (const TrackTreeElemI* elem = id == 0 ? reader.GetRoot() : reader.GetElem(id))
        elem->GetChildIds(wanted);
    const std::unordered_set<int> wantedSet(wanted.begin(), wanted.end());
    // A copy, because RemoveRow edits the child list being walked. A node that has gone to a
    // parent visited later loses its row here and gets a new one there.
    const std::vector<int> rows = m_nodes.at(id).children;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (!wantedSet.count(*it))
            RemoveRow(*it);
    for (size_t i = 0; i < wanted.size(); ++i) {
        const int child = wanted[i];
        const int position = static_cast<int>(i);
        // Rows before i already match the tree, so a misplaced child of this parent comes from
        // below. With rows 1 2 3 and wanted 3 1 2, moving 3 to row 0 leaves 1 and 2 in place.
        const std::vector<int>& now = m_nodes.at(id).children;
        const bool inPlace = i < now.size() && now[i] == child;
        if (!inPlace && HasRow(child) && !MoveRow(child, id, position)) {
            // A row cannot move below itself; a tree never asks that of a moved node.
            RemoveRow(child);
        }
        // A kept row has its own children compared next; a new one comes with its whole subtree.
        if (HasRow(child))
            SyncChildren(child, made);
        else
            InsertRow(id, position, child, made);
    }
}

void TrackTreeModel::InsertRow(int parentId, int position, int id, std::vector<int>& made)
{
    beginInsertRows(IndexOf(parentId), position, position);
    AddSubtree(parentId, id, made);
    std::vector<int>& children = m_nodes.at(parentId).children;
    children.insert(children.begin() + position, id);
    Renumber(parentId, static_cast<size_t>(position));
    endInsertRows();
}

// Fills in the nodes below a new row without notices of their own, since the top row's insertion
// covers them. The node's own row number is left to the caller, which places it among its
// siblings.
void TrackTreeModel::AddSubtree(int parentId, int id, std::vector<int>& made)
{
    made.push_back(id);
    std::vector<int> children;
    if (const TrackTreeElemI* elem = m_holder.GetReader()->GetElem(id))
        elem->GetChildIds(children);
    Node& node = m_nodes[id];
    node.parent = parentId;
    node.children = children;
    node.bold = m_state.IsOnCurrentPath(id);
    m_texts[id] = TrackRowTexts::Compute(id, m_holder, m_colors);
    for (int child : children)
        AddSubtree(id, child, made);
    // Waits for the loop, as Renumber skips children that have no node yet.
    Renumber(id, 0);
}

void TrackTreeModel::RemoveRow(int id)
{
    const Node& node = m_nodes.at(id);
    const int parentId = node.parent;
    const int row = node.row;
    beginRemoveRows(IndexOf(parentId), row, row);
    std::vector<int>& siblings = m_nodes.at(parentId).children;
    siblings.erase(siblings.begin() + row);
    Renumber(parentId, static_cast<size_t>(row));
    // Comes after the siblings are renumbered. The reference node points into the erased entry and
    // must not be read from here on.
    EraseSubtree(id);
    endRemoveRows();
}

void TrackTreeModel::EraseSubtree(int id)
{
    const auto it = m_nodes.find(id);
    if (it == m_nodes.end())
        return;
    // Taken out before the erase, which destroys the list along with its node.
    const std::vector<int> children = std::move(it->second.children);
    m_nodes.erase(it);
    m_texts.erase(id);
    for (int child : children)
        EraseSubtree(child);
}

// A node counts as inside itself. The walk ends at the root, 0.
bool TrackTreeModel::IsInside(int id, int ancestor) const
{
    for (int up = id; up > 0; up = m_nodes.at(up).parent)
        if (up == ancestor)
            return true;
    return false;
}

bool TrackTreeModel::MoveRow(int id, int parentId, int position)
{
    if (IsInside(parentId, id))
        return false;
    const int oldParent = m_nodes.at(id).parent;
    const int from = m_nodes.at(id).row;
    // Qt wants the destination row as it counts before the move, and refuses a move that would
    // change nothing.
    if (!beginMoveRows(IndexOf(oldParent), from, from, IndexOf(parentId), position))
        return false;
    std::vector<int>& old = m_nodes.at(oldParent).children;
    old.erase(old.begin() + from);
    Renumber(oldParent, static_cast<size_t>(from));
    // Within one parent the row comes from below the position, which stays where it was.
    std::vector<int>& children = m_nodes.at(parentId).children;
    children.insert(children.begin() + position, id);
    Renumber(parentId, static_cast<size_t>(position));
    // Set before endMoveRows, after which views may ask parent() for the row.
    m_nodes.at(id).parent = parentId;
    endMoveRows();
    return true;
}

// Rows before from keep their numbers, so callers pass the first place that changed.
void TrackTreeModel::Renumber(int parentId, size_t from)
{
    const std::vector<int>& children = m_nodes.at(parentId).children;
    for (size_t i = from; i < children.size(); ++i) {
        const auto it = m_nodes.find(children[i]);
        if (it != m_nodes.end())
            it->second.row = static_cast<int>(i);
    }
}

void TrackTreeModel::RefreshTexts()
{
    for (auto& entry : m_texts)
        entry.second = TrackRowTexts::Compute(entry.first, m_holder, m_colors);
    // An empty role list tells Qt that any role may have changed.
    TellChanged(0, COLUMN_COUNT - 1, {});
}

void TrackTreeModel::RefreshChecks()
{
    TellChanged(NAME, NAME, {CHECK_ROLE});
}

bool TrackTreeModel::RefreshBold()
{
    bool any = false;
    for (auto& entry : m_nodes) {
        if (entry.first == 0)
            continue;
        const bool bold = m_state.IsOnCurrentPath(entry.first);
        if (bold == entry.second.bold)
            continue;
        entry.second.bold = bold;
        any = true;
        // The whole row is told, because bold applies to the font of each column.
        emit dataChanged(IndexOf(entry.first, 0), IndexOf(entry.first, COLUMN_COUNT - 1),
                         {Qt::FontRole});
    }
    return any;
}

// One notice per parent, covering its rows.
void TrackTreeModel::TellChanged(int firstColumn, int lastColumn, const QVector<int>& roles)
{
    for (const auto& entry : m_nodes) {
        const std::vector<int>& children = entry.second.children;
        if (children.empty())
            continue;
        // Qt takes both corners of a change under the same parent, so one range cannot span the
        // tree.
        emit dataChanged(IndexOf(children.front(), firstColumn),
                         IndexOf(children.back(), lastColumn), roles);
    }
}

QModelIndex TrackTreeModel::IndexOf(int id, int column) const
{
    const auto it = m_nodes.find(id);
    if (id == 0 || it == m_nodes.end())
        return {};
    return createIndex(it->second.row, column, static_cast<quintptr>(id));
}

int TrackTreeModel::GetId(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this ? static_cast<int>(index.internalId()) : -1;
}

const TrackRowTexts* TrackTreeModel::GetTexts(int id) const
{
    const auto it = m_texts.find(id);
    return it == m_texts.end() ? nullptr : &it->second;
}

QModelIndex TrackTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const auto it = m_nodes.find(parent.isValid() ? GetId(parent) : 0);
    if (it == m_nodes.end() || row < 0 || column < 0 || column >= COLUMN_COUNT ||
        row >= static_cast<int>(it->second.children.size()))
        return {};
    return createIndex(row, column,
                       static_cast<quintptr>(it->second.children[static_cast<size_t>(row)]));
}

QModelIndex TrackTreeModel::parent(const QModelIndex& child) const
{
    const auto it = m_nodes.find(GetId(child));
    if (it == m_nodes.end())
        return {};
    // A top-level row has parent 0, for which IndexOf gives the invalid index that Qt expects
    // there.
    return IndexOf(it->second.parent);
}

int TrackTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const auto it = m_nodes.find(parent.isValid() ? GetId(parent) : 0);
    return it == m_nodes.end() ? 0 : static_cast<int>(it->second.children.size());
}

int TrackTreeModel::columnCount(const QModelIndex&) const
{
    return COLUMN_COUNT;
}

// The table follows the order of Column, so a new column needs its entry at the same place.
QString TrackTreeModel::Text(const TrackRowTexts& texts, int column) const
{
    // By column; the colour column has no text.
    static constexpr std::wstring TrackRowTexts::*kTexts[COLUMN_COUNT] = {
        &TrackRowTexts::caption,  &TrackRowTexts::start,    &TrackRowTexts::finish, nullptr,
        &TrackRowTexts::duration, &TrackRowTexts::distance, &TrackRowTexts::points};
    if (column < 0 || column >= COLUMN_COUNT || !kTexts[column])
        return QString();
    return QString::fromStdWString(texts.*kTexts[column]);
}

QVariant TrackTreeModel::data(const QModelIndex& index, int role) const
{
    const int id = GetId(index);
    const auto texts = m_texts.find(id);
    if (texts == m_texts.end())
        return {};
    switch (role) {
        case ID_ROLE:
            return id;
        case CHECK_ROLE:
            return TrackRowTexts::CheckOf(id, m_state);
        case ICON_ROLE:
            return texts->second.icon;
        case EDIT_TEXT_ROLE:
            return QString::fromStdWString(texts->second.editText);
        case COLOR_ROLE:
            // Rows without a colour give no value, which is how TrkList knows not to open the
            // colour popup.
            return texts->second.hasColor ? QVariant(texts->second.color) : QVariant();
        case Qt::DisplayRole:
            return Text(texts->second, index.column());
        case Qt::EditRole:
            return QString::fromStdWString(texts->second.editText);
        default:
            break;
    }
    // Roles not answered above, such as the font, are left to the shared cell data; the icon goes
    // with the name column only.
    ReportItemMetrics metrics;
    metrics.bold = m_nodes.at(id).bold;
    if (index.column() == NAME)
        metrics.icon = texts->second.icon;
    return m_cells.Cell(metrics, index.column(), role);
}

Qt::ItemFlags TrackTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // TrkList turns the view's edit triggers off, so this flag merely allows its own call to edit.
    if (index.column() == NAME)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TrackTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal ? m_cells.Header(section, role) : QVariant();
}

bool TrackTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                   int role)
{
    if (orientation != Qt::Horizontal || !m_cells.SetHeader(section, role, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}
