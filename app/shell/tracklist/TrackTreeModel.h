#pragma once

#include <unordered_map>
#include <vector>

#include <QAbstractItemModel>

#include "app/shell/tracklist/TrackRowTexts.h"
#include "baseui/ReportCellData.h"

class TrackDrawAttrsImpl;
class TrackTreeHolder;
class TracksStateI;

// The rows of the track list: one per node of the document's tree, in tree order, each row
// standing for its node id (the index's internal id). It keeps the row texts of every node,
// computed when a row comes and on RefreshTexts, and nothing else of the document.
//
// Sync brings the rows in line with the tree through row insertions, removals and moves, never
// a reset, so that the view keeps the expansion, selection and scrolling of untouched rows.
// Column titles and alignments are set by the column manager (setHeaderData). GUI thread only.
class TrackTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column : int
    {
        NAME = 0,
        START = 1,
        FINISH = 2,
        COLOR = 3,
        DURATION = 4,
        DISTANCE = 5,
        POINTS = 6,
        COLUMN_COUNT = 7
    };
    enum Role : int
    {
        ID_ROLE = ReportCellData::kIdRole,  // the node id, in every column
        CHECK_ROLE = Qt::UserRole + 1,      // a TrackRowTexts::Check
        ICON_ROLE,                          // a TrackRowTexts::Icon
        EDIT_TEXT_ROLE,                     // the in-place editor's first text
        COLOR_ROLE                          // the segment's colour 0x00BBGGRR; none otherwise
    };

    // None is owned; all outlive the model.
    TrackTreeModel(const TrackTreeHolder& holder, const TracksStateI& state,
                   const TrackDrawAttrsImpl& colors, QObject* parent = nullptr);

    // Removes the rows of the ids, then makes the rows equal the tree. Returns the ids of the
    // rows made, each new subtree in pre-order.
    std::vector<int> Sync(const std::vector<int>& removed);
    void RefreshTexts();
    // The check glyphs are read from the tracks state when asked; this tells the views.
    void RefreshChecks();
    // Bold rows are those on the tracks state's current path; true when one changed.
    bool RefreshBold();

    QModelIndex IndexOf(int id, int column = NAME) const;
    bool HasRow(int id) const { return id != 0 && m_nodes.count(id) > 0; }
    int GetId(const QModelIndex& index) const;
    // The texts of a row; null for an id without one.
    const TrackRowTexts* GetTexts(int id) const;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    struct Node
    {
        int parent = -1;
        int row = 0;
        std::vector<int> children;
        bool bold = false;
    };

    void SyncChildren(int id, std::vector<int>& made);
    void InsertRow(int parentId, int position, int id, std::vector<int>& made);
    void AddSubtree(int parentId, int id, std::vector<int>& made);
    void RemoveRow(int id);
    void EraseSubtree(int id);
    bool MoveRow(int id, int parentId, int position);
    bool IsInside(int id, int ancestor) const;
    void Renumber(int parentId, size_t from);
    void TellChanged(int firstColumn, int lastColumn, const QVector<int>& roles);
    QString Text(const TrackRowTexts& texts, int column) const;

    const TrackTreeHolder& m_holder;
    const TracksStateI& m_state;
    const TrackDrawAttrsImpl& m_colors;
    std::unordered_map<int, Node> m_nodes;
    std::unordered_map<int, TrackRowTexts> m_texts;
    ReportCellData m_cells;
};
