/*
 * Lets a close go ahead only when the query agrees or none was given, and hands focus on to a
 * target widget.
 */
#include "app/shell/frame/MainFrameWnd.h"

#include <QCloseEvent>

#include "baseui/HandlerGuard.h"

MainFrameWnd::MainFrameWnd(CloseQuery closeQuery) : m_closeQuery(std::move(closeQuery))
{
    setObjectName(QStringLiteral("main-frame"));
}

void MainFrameWnd::closeEvent(QCloseEvent* event)
{
    bool close = false;
    // When Run returns false the close is refused, whatever the query had set before.
    if (!HandlerGuard::Run([&] { close = !m_closeQuery || m_closeQuery(); }))
        close = false;
    if (close)
        event->accept();
    else
        event->ignore();
}

void MainFrameWnd::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    if (m_focusTarget)
        m_focusTarget->setFocus(Qt::OtherFocusReason);
}
