/*
 * Stops user input for the whole application while the background work is busy. The constructor
 * installs the object on the application, so eventFilter sees an event before its receiver does,
 * and returning true ends the event there.
 */
#include "app/shell/frame/WorkInputGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "app/document/bus/BackgroundWork.h"

namespace {

// Everything a user does to a widget, which waits while work runs.
bool IsUserInput(QEvent::Type type)
{
    // Plain mouse moves are not listed, so they still reach the widgets during the work.
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
    }
}

}  // namespace

WorkInputGuard::WorkInputGuard(BackgroundWork& work, QObject* parent)
    : QObject(parent), m_work(work)
{
    QCoreApplication::instance()->installEventFilter(this);
}

WorkInputGuard::~WorkInputGuard()
{
    // The application object may already be gone at shutdown, and then there is nothing to remove
    // the filter from.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool WorkInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_work.IsBusy() || !watched->isWidgetType() || !IsUserInput(event->type()))
        return false;
    // Esc is swallowed like other keys after the cancel, so it does not also close a dialog that
    // has the focus.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_work.Cancel();
    return true;
}
