/*
 * Wraps a pane window in a dock widget and puts off making its content until the pane becomes
 * visible. The constructor sets name, title and features at once, while the visibility signal
 * leads to EnsureWindow. Blinking is only recorded here and reported to the container.
 */
#include "baseui/DockingPane.h"

#include <QApplication>

#include "baseui/DockingPaneTabbedContainer.h"
#include "baseui/PaneWndIface.h"
#include "baseui/ResourceTable.h"

DockingPane::DockingPane(int id, PaneWndIface* window, unsigned options, QWidget* frame)
    : QDockWidget(frame), m_id(id), m_window(window)
{
    setObjectName(QStringLiteral("pane-%1").arg(id));
    if (window) {
        window->SetPaneId(id);
        if (const int titleId = window->GetTitleId())
            setWindowTitle(QString::fromStdWString(ResourceTable::LoadString(titleId)));
    }
    if (options & kNoClose)
        setFeatures(features() & ~QDockWidget::DockWidgetClosable);
    if (options & kNoCaption)
        setTitleBarWidget(new QWidget(this));
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            EnsureWindow();
    });
}

DockingPane::~DockingPane()
{
    if (m_container)
        m_container->RemovePane(this);
}

void DockingPane::EnsureWindow()
{
    if (m_windowMade || !m_window)
        return;
    // Set before DoCreate, so a visibility change during creation cannot start a second one.
    m_windowMade = true;
    m_window->DoCreate();
    if (QWidget* widget = m_window->GetWnd())
        setWidget(widget);
}

bool DockingPane::IsClosed() const
{
    // A pane that was never shown is hidden too; Qt sets this attribute once show or hide is
    // called explicitly.
    return isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool DockingPane::HasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void DockingPane::Blink(bool on)
{
    m_blinking = on;
    if (m_container)
        m_container->OnPaneBlink();
}
