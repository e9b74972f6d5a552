/*
 * Keeps each control's starting geometry beside the dialog size of that moment and derives new
 * geometry from the pair. Since Apply does not work from the control's present place, repeated
 * resizing adds up no rounding error.
 */
#include "baseui/DlgAnchors.h"

#include <algorithm>
#include <cmath>

#include <QWidget>

#include "baseui/WidgetIds.h"

bool DlgAnchors::Set(QWidget* dialog, int id, Anchor topLeft, Anchor bottomRight)
{
    QWidget* control = WidgetIds::FindControl(dialog, id);
    if (!control || control == dialog)
        return false;
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (it->id == id) {
            m_rules.erase(it);
            break;
        }
    }
    m_rules.push_back({id, topLeft, bottomRight, control->geometry(), dialog->size()});
    return true;
}

void DlgAnchors::Apply(QWidget* dialog) const
{
    for (const Rule& rule : m_rules) {
        QWidget* control = WidgetIds::FindControl(dialog, rule.id);
        if (!control)
            continue;
        const int dx = dialog->width() - rule.dialogStart.width();
        const int dy = dialog->height() - rule.dialogStart.height();
        const int left = rule.start.left() + static_cast<int>(std::lround(dx * rule.topLeft.x));
        const int top = rule.start.top() + static_cast<int>(std::lround(dy * rule.topLeft.y));
        // x plus width is the edge just outside; QRect::right() would be one less and narrow the
        // control by a pixel.
        const int right = rule.start.x() + rule.start.width() +
                          static_cast<int>(std::lround(dx * rule.bottomRight.x));
        const int bottom = rule.start.y() + rule.start.height() +
                           static_cast<int>(std::lround(dy * rule.bottomRight.y));
        // A control 50 wide whose right side follows a dialog that shrinks by 70 would come to
        // -20, so it gets 0.
        control->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    }
}
