#include "app/shell/PlaceholderPane.h"

#include <QLabel>
#include <QVBoxLayout>

#include "baseui/ResourceTable.h"

PlaceholderPane::PlaceholderPane(int titleId, QWidget* parent)
    : m_titleId(titleId), m_parent(parent)
{}

PlaceholderPane::~PlaceholderPane()
{
    // A window with a parent is deleted by that parent, and the QPointer is null if that has
    // already happened.
    if (m_window && !m_window->parent())
        delete m_window;
}

QWidget* PlaceholderPane::GetWnd()
{
    return m_window;
}

void PlaceholderPane::DoCreate()
{
    if (m_window)
        return;
    m_window = new QWidget(m_parent);
    m_window->setObjectName(QString("pane-window-%1").arg(GetPaneId()));
    m_window->setMinimumSize(3, 3);
    auto* layout = new QVBoxLayout(m_window);
    auto* label = new QLabel(QString::fromStdWString(ResourceTable::LoadString(m_titleId)));
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    layout->addWidget(label);
}
