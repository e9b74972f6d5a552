#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QStringList>
#include <QTreeView>

class QStandardItem;
class QStandardItemModel;

// A read-mostly property grid: categories (nodes) and items in a two-column tree (caption and
// value), addressed by ids that are also string ids (the caption is the id's text). Values
// are set by id as ready texts. Which nodes the user expanded or collapsed is kept in the
// settings under the registry section as "PropExpanded" ("61500,1,61505,0", ids ascending),
// written when the grid is destroyed and only when it changed. GUI thread only.
class PropertyGrid : public QTreeView
{
public:
    enum ValueType
    {
        Editable = 0,
        ReadOnly = 1,
    };
    // A notification code of the grid: a node was expanded or collapsed.
    static const int kNodeToggled = 7;

    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    // The item under the parent (a node or item); the caption is the text of the id.
    QStandardItem* AddChildItem(QStandardItem* parent, int id, ValueType type);
    // A category; expanded by the saved state of the id, else by the default.
    QStandardItem* AddNodeItem(int id, bool expanded);
    void UpdateItem(int id, const std::wstring& value);
    // The same for several items, fitting the columns once, after the last.
    void UpdateItems(const std::vector<std::pair<int, std::wstring>>& values);
    void ClearAllItems();
    void SetRegSection(const std::wstring& section);

    // The item or node of the id (its caption cell); null when there is none.
    QStandardItem* FindItem(int id) const;
    // The value text of the item; empty when there is none.
    std::wstring GetValue(int id) const;
    // The caption column's share of the width, 0.1 to 0.9; never narrower than the widest
    // caption, so that every caption shows whole.
    void SetViewDivider(double fraction);
    double GetViewDivider() const { return m_divider; }
    // The width of the caption column that shows every caption whole, expanded or not.
    int GetCaptionWidth() const;
    // The width of the value column that shows every value whole. The column gets the room
    // the captions leave, and this much where that is less: the grid then scrolls sideways.
    int GetValueWidth() const;
    // The grid's width that shows every caption and these value texts whole, with room for
    // the vertical scroll bar.
    int GetWidthFor(const QStringList& values) const;
    // The value texts the grid usually shows: its size hint makes room for them.
    void SetSampleValues(const QStringList& values) { m_samples = values; }
    QSize sizeHint() const override;

protected:
    void LoadSettings();
    void SaveSettings();
    // The grid's notification hook: every notification passes here.
    virtual long SendNotifyMessageW(unsigned int code, long item);
    void resizeEvent(QResizeEvent* event) override;

private:
    QStandardItem* FindIn(QStandardItem* parent, int id) const;
    // Sets the item's value text; false when it has none or the text is already that.
    bool SetValueText(int id, const std::wstring& value);
    // The width a cell of that text needs, that many indentations in.
    int CellWidth(const QString& text, int depth) const;
    // The widest cell of the items' column (not the categories'), that many indentations in.
    int WidestItemCell(int column, int depth) const;
    void ApplyDivider();

    QStandardItemModel* m_model;
    std::vector<int> m_itemIds;
    std::map<int, bool> m_savedState;
    std::map<int, bool> m_currentState;
    std::wstring m_section;
    double m_divider = 0.5;
    QStringList m_samples;
};
