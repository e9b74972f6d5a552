#pragma once

#include <memory>
#include <vector>

#include "baseui/ReportRecordItem.h"

// One row of a report in tree mode: its items (cells, by item index) and its child records.
// A record owns both; the model owns the top-level records.
class ReportRecord
{
public:
    ReportRecord() = default;
    ReportRecord(const ReportRecord&) = delete;
    ReportRecord& operator=(const ReportRecord&) = delete;

    // Appends a cell (owned from now on) and returns it.
    ReportRecordItem* AddItem(ReportRecordItem* item);
    // The item of that index; null when there is none.
    ReportRecordItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }

    ReportRecord* GetParentRecord() const { return m_parent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    ReportRecord* GetChild(int row) const;
    // The row of this record among its parent's children (or the top-level records).
    int GetRow() const { return m_row; }

private:
    friend class ReportRecords;

    std::vector<std::unique_ptr<ReportRecordItem>> m_items;
    std::vector<std::unique_ptr<ReportRecord>> m_children;
    ReportRecord* m_parent = nullptr;
    int m_row = 0;
};

// A list of sibling records with the bookkeeping of parents and rows. The tree model edits
// records only through here, so that rows stay right after inserts, removals and moves.
class ReportRecords
{
public:
    static std::vector<std::unique_ptr<ReportRecord>>& Children(
        ReportRecord* parent, std::vector<std::unique_ptr<ReportRecord>>& top);
    // Inserts at row (clamped to the end); takes ownership.
    static void Insert(std::vector<std::unique_ptr<ReportRecord>>& list, ReportRecord* parent,
                       int row, ReportRecord* record);
    // Removes and deletes the record at row.
    static void Erase(std::vector<std::unique_ptr<ReportRecord>>& list, int row);
    // Exchanges the records at two rows.
    static void Swap(std::vector<std::unique_ptr<ReportRecord>>& list, int a, int b);

private:
    static void Renumber(std::vector<std::unique_ptr<ReportRecord>>& list, int from);
};
