/*
 * Keeps the tree of records consistent while sibling lists change. Each record stores its parent
 * and its row, so a row is read without a search; that holds only because Insert and Erase
 * renumber the list they touch. A null parent stands for the top-level list, which the caller
 * passes in.
 */
#include "baseui/ReportRecord.h"

#include <algorithm>

ReportRecordItem* ReportRecord::AddItem(ReportRecordItem* item)
{
    m_items.emplace_back(item);
    return item;
}

ReportRecordItem* ReportRecord::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

ReportRecord* ReportRecord::GetChild(int row) const
{
    if (row < 0 || row >= GetChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(row)].get();
}

std::vector<std::unique_ptr<ReportRecord>>& ReportRecords::Children(
    ReportRecord* parent, std::vector<std::unique_ptr<ReportRecord>>& top)
{
    return parent ? parent->m_children : top;
}

void ReportRecords::Insert(std::vector<std::unique_ptr<ReportRecord>>& list, ReportRecord* parent,
                           int row, ReportRecord* record)
{
    row = std::clamp(row, 0, static_cast<int>(list.size()));
    record->m_parent = parent;
    list.emplace(list.begin() + row, record);
    Renumber(list, row);
}

void ReportRecords::Erase(std::vector<std::unique_ptr<ReportRecord>>& list, int row)
{
    if (row < 0 || row >= static_cast<int>(list.size()))
        return;
    list.erase(list.begin() + row);
    // Erasing row 1 of 4 moves rows 2 and 3 up, so they become 1 and 2.
    Renumber(list, row);
}

void ReportRecords::Swap(std::vector<std::unique_ptr<ReportRecord>>& list, int a, int b)
{
    std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    list[static_cast<size_t>(a)]->m_row = a;
    list[static_cast<size_t>(b)]->m_row = b;
}

// Every entry from that row on must be non-null, so a slot emptied by release() has to be erased
// first.
void ReportRecords::Renumber(std::vector<std::unique_ptr<ReportRecord>>& list, int from)
{
    for (size_t i = static_cast<size_t>(from); i < list.size(); ++i)
        list[i]->m_row = static_cast<int>(i);
}
