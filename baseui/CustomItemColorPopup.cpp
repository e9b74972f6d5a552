/*
 * Offers colours in a popup and reports the chosen one to the record item it was opened for. The
 * default button and the swatches go straight to Accept, while PickMore runs the colour dialog
 * first and calls Accept only for a valid choice. The item is not owned, and Accept clears the
 * pointer before reporting, so one popup reports at most one colour.
 */
#include "baseui/CustomItemColorPopup.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "baseui/RecordItems.h"

namespace {

// Eight columns of common colours, as colour pickers show them.
const ColorRef kSwatches[] = {
    ColorRefs::Make(0, 0, 0),       ColorRefs::Make(128, 0, 0),     ColorRefs::Make(0, 128, 0),
    ColorRefs::Make(128, 128, 0),   ColorRefs::Make(0, 0, 128),     ColorRefs::Make(128, 0, 128),
    ColorRefs::Make(0, 128, 128),   ColorRefs::Make(128, 128, 128), ColorRefs::Make(192, 192, 192),
    ColorRefs::Make(255, 0, 0),     ColorRefs::Make(0, 255, 0),     ColorRefs::Make(255, 255, 0),
    ColorRefs::Make(0, 0, 255),     ColorRefs::Make(255, 0, 255),   ColorRefs::Make(0, 255, 255),
    ColorRefs::Make(255, 255, 255), ColorRefs::Make(255, 128, 0),   ColorRefs::Make(255, 128, 128),
    ColorRefs::Make(128, 64, 0),    ColorRefs::Make(0, 128, 255),   ColorRefs::Make(128, 0, 255),
    ColorRefs::Make(255, 0, 128),   ColorRefs::Make(128, 255, 128), ColorRefs::Make(64, 64, 64),
};
const int kColumns = 8;

QIcon SwatchIcon(ColorRef color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(ColorRefs::ToQColor(color));
    return QIcon(pixmap);
}

}  // namespace

CustomItemColorPopup::CustomItemColorPopup(RecordItemColor* item, ColorRef current,
                                           ColorRef defaultColor, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_item(item), m_current(current)
{
    setObjectName("color-popup");
    // Closing deletes the popup, so it must be created with new. A click outside closes a Qt popup
    // too, and then the item hears nothing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    auto* byDefault = new QPushButton(tr("Default"), this);
    byDefault->setObjectName("color-default");
    byDefault->setIcon(SwatchIcon(defaultColor));
    connect(byDefault, &QPushButton::clicked, this, [this, defaultColor] { Accept(defaultColor); });
    layout->addWidget(byDefault);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    AddSwatches(grid, current);
    layout->addLayout(grid);
    auto* more = new QPushButton(tr("More colors..."), this);
    more->setObjectName("color-more");
    connect(more, &QPushButton::clicked, this, &CustomItemColorPopup::PickMore);
    layout->addWidget(more);
}

void CustomItemColorPopup::AddSwatches(QGridLayout* grid, ColorRef current)
{
    int index = 0;
    for (ColorRef color : kSwatches) {
        auto* swatch = new QToolButton(this);
        swatch->setObjectName(QString("swatch-%1").arg(index));
        swatch->setIcon(SwatchIcon(color));
        swatch->setCheckable(true);
        // When the current colour is not among the swatches, none is checked.
        swatch->setChecked(color == current);
        swatch->setToolTip(ColorRefs::ToQColor(color).name());
        connect(swatch, &QToolButton::clicked, this, [this, color] { Accept(color); });
        // Row and column follow from the running index: swatch 10 goes to row 1, column 2, and the
        // 24 colours fill three rows.
        grid->addWidget(swatch, index / kColumns, index % kColumns);
        ++index;
    }
}

void CustomItemColorPopup::Open(const QRect& anchor)
{
    // The size is settled before the move, so the popup appears at its final size with its top
    // left corner on the anchor's.
    adjustSize();
    move(anchor.topLeft());
    show();
    setFocus();
}

void CustomItemColorPopup::Accept(ColorRef color)
{
    // The item's handler may delete this popup, so the pointer is kept in a local and no member is
    // touched after the call. A second Accept finds null and reports nothing.
    RecordItemColor* item = m_item;
    m_item = nullptr;
    close();
    if (item)
        item->OnValueChanged(color);
}

void CustomItemColorPopup::PickMore()
{
    // The dialog is modal: the popup gives way to it first. The item may delete the popup
    // (and itself) while the dialog runs; then nothing more happens.
    QPointer<CustomItemColorPopup> alive(this);
    // Hidden rather than closed, because closing would delete the popup and lose the item before
    // the dialog answers.
    hide();
    const QColor chosen = QColorDialog::getColor(ColorRefs::ToQColor(m_current), parentWidget());
    if (!alive)
        return;
    // A cancelled dialog returns an invalid colour; the popup then closes without a report.
    if (chosen.isValid())
        Accept(ColorRefs::FromQColor(chosen));
    else
        close();
}
