/*
 * Keeps resource ids on Qt objects in two ways: as text in the objectName, which findChild can
 * search, and as dynamic properties for actions and toolbars. The id readers turn a null object or
 * a missing or malformed value into 0.
 */
#include "baseui/WidgetIds.h"

#include <QVariant>
#include <QWidget>

namespace {
const char* const kCommandIdProperty = "brvCommandId";
const char* const kBarIdProperty = "brvBarId";

unsigned UnsignedProperty(const QObject* object, const char* name)
{
    if (!object)
        return 0;
    bool ok = false;
    // A property that was never set is an invalid QVariant; toUInt then leaves ok false and the id
    // reads as 0.
    const unsigned id = object->property(name).toUInt(&ok);
    return ok ? id : 0;
}
}  // namespace

namespace WidgetIds {

QString ControlName(int id)
{
    return QString::number(id);
}

QString DialogName(unsigned id)
{
    return QStringLiteral("dlg-") + QString::number(id);
}

QString CommandName(unsigned id)
{
    return QStringLiteral("cmd-") + QString::number(id);
}

QString ToolBarName(unsigned id)
{
    return QStringLiteral("toolbar-") + QString::number(id);
}

void SetControlId(QWidget* control, int id)
{
    control->setObjectName(ControlName(id));
}

int GetControlId(const QObject* control)
{
    if (!control)
        return 0;
    const QString name = control->objectName();
    // toInt alone would accept a sign or leading spaces, so "+5" is refused here; "12a" passes
    // this test and fails in toInt.
    if (name.isEmpty() || !name.front().isDigit())
        return 0;
    bool ok = false;
    const int id = name.toInt(&ok);
    return ok && id > 0 ? id : 0;
}

QWidget* FindControl(QWidget* dialog, int id)
{
    if (!dialog)
        return nullptr;
    if (id == 0)
        return dialog;
    // The search is recursive, so controls nested in group boxes or pages are found too.
    return dialog->findChild<QWidget*>(ControlName(id));
}

void SetCommandId(QObject* action, unsigned id)
{
    action->setProperty(kCommandIdProperty, id);
}

unsigned GetCommandId(const QObject* action)
{
    return UnsignedProperty(action, kCommandIdProperty);
}

void SetBarId(QObject* toolBar, unsigned id)
{
    toolBar->setProperty(kBarIdProperty, id);
}

unsigned GetBarId(const QObject* toolBar)
{
    return UnsignedProperty(toolBar, kBarIdProperty);
}

}  // namespace WidgetIds
