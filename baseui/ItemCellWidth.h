#pragma once

class QAbstractItemView;
class QFont;
class QString;

// The width a plain text cell of the item view needs to show the text whole, as the view's
// style lays the cell out (its text margins included, no icon), in the view's font or another.
int ItemCellWidth(const QAbstractItemView& view, const QString& text);
int ItemCellWidth(const QAbstractItemView& view, const QString& text, const QFont& font);
