/*
 * Cuts one image out of a strip and makes it the button's icon; any failing step returns before
 * the button is touched.
 */
#include "baseui/IconControl.h"

#include "baseui/CAlphaImageList.h"

IconControl::IconControl(QWidget* parent) : QToolButton(parent)
{
    // Tab reaches the button, but a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAutoRaise(true);
    setStyleSheet("QToolButton:focus { outline: none; }");
}

IconControl::~IconControl() = default;

void IconControl::SetIcon(const QSize& size, const QImage& strip, int index, int count)
{
    CAlphaImageList images;
    if (!images.Create(size.width(), size.height(), CAlphaImageList::WithAlpha, count) ||
        !images.AddBitmap(strip))
        return;
    const QIcon icon = images.ExtractIconW(index, CAlphaImageList::Normal);
    if (icon.isNull())
        return;
    setIcon(icon);
    setIconSize(size);
}
