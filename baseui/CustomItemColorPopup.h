#pragma once

#include <QFrame>

#include "baseui/ColorRef.h"

class RecordItemColor;

// The colour picker of a colour cell ("color-popup"): a grid of swatches ("swatch-<n>"), the
// default colour ("color-default") and "More colors..." ("color-more", a QColorDialog). The
// colour accepted goes to the item's OnValueChanged; the popup then closes and deletes itself.
class CustomItemColorPopup : public QFrame
{
    Q_OBJECT

public:
    CustomItemColorPopup(RecordItemColor* item, ColorRef current, ColorRef defaultColor,
                         QWidget* parent);

    // Shows the popup beside the anchor (screen coordinates) and takes the focus.
    void Open(const QRect& anchor);
    // Hands the colour to the item and closes.
    void Accept(ColorRef color);

private:
    void AddSwatches(class QGridLayout* grid, ColorRef current);
    void PickMore();

    RecordItemColor* m_item;
    ColorRef m_current;
};
