/*
 * Keeps a group's list of panes and each pane's link back to its group in step, and runs one timer
 * for the blinking of the whole group. Adding or removing a pane leads to OnPaneBlink, which
 * starts or stops the timer to match the panes' flags and recolours the tabs. Timer ticks advance
 * a count that TabPaintManager turns into colours. The tabs themselves belong to the frame's tab
 * bars and are looked up anew at each recolouring.
 */
#include "baseui/DockingPaneTabbedContainer.h"

#include <algorithm>

#include <QMainWindow>
#include <QTabBar>

#include "baseui/DockingPane.h"

namespace {

int g_blinkPeriodMs = DockingPaneTabbedContainer::kBlinkPeriodMs;

// The tab of the pane in one of the frame's tab bars (Qt makes them as the frame's children
// and titles each tab with its pane's title); false when the pane shows no tab.
bool FindTab(QMainWindow* frame, const DockingPane* pane, QTabBar*& bar, int& index)
{
    for (QTabBar* candidate : frame->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        for (int i = 0; i < candidate->count(); ++i) {
            const auto data = candidate->tabData(i).value<quintptr>();
            // The pane's address in the tab data decides; the title counts just for a tab without
            // data. Two panes with the same title are thus kept apart as long as their tabs carry
            // addresses.
            if (data == reinterpret_cast<quintptr>(pane) ||
                (data == 0 && candidate->tabText(i) == pane->windowTitle())) {
                bar = candidate;
                index = i;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void DockingPaneTabbedContainer::SetBlinkPeriod(int ms)
{
    g_blinkPeriodMs = ms;
}

DockingPaneTabbedContainer::DockingPaneTabbedContainer(QMainWindow* frame, QObject* owner)
    : QObject(owner), m_frame(frame)
{
    connect(&m_timer, &QTimer::timeout, this, &DockingPaneTabbedContainer::OnBlinkTick);
}

DockingPaneTabbedContainer::~DockingPaneTabbedContainer()
{
    // Panes can outlive their group, so their links to it are cleared; a pane that has moved on
    // keeps its new link.
    for (const QPointer<DockingPane>& pane : m_panes) {
        if (pane && pane->GetTabbedContainer() == this)
            pane->SetTabbedContainer(nullptr);
    }
}

void DockingPaneTabbedContainer::AddPane(DockingPane* pane)
{
    if (!pane || pane->GetTabbedContainer() == this)
        return;
    // Leaving the old group comes first, because RemovePane clears the pane's link, which is then
    // set to this group.
    if (DockingPaneTabbedContainer* old = pane->GetTabbedContainer())
        old->RemovePane(pane);
    m_panes.emplace_back(pane);
    pane->SetTabbedContainer(this);
    OnPaneBlink();
}

void DockingPaneTabbedContainer::RemovePane(DockingPane* pane)
{
    // Entries of destroyed panes go along with the pane asked for.
    m_panes.erase(
        std::remove_if(m_panes.begin(), m_panes.end(),
                       [pane](const QPointer<DockingPane>& p) { return !p || p == pane; }),
        m_panes.end());
    if (pane && pane->GetTabbedContainer() == this)
        pane->SetTabbedContainer(nullptr);
    OnPaneBlink();
}

bool DockingPaneTabbedContainer::IsBlinking() const
{
    return std::any_of(m_panes.begin(), m_panes.end(),
                       [](const QPointer<DockingPane>& p) { return p && p->IsBlinking(); });
}

// A timer already running is left alone: when one of two blinking panes stops, the count goes on,
// and it returns to 0 when the second stops too. The colours are updated in every case, so a pane
// that stops loses its blink colour at once.
void DockingPaneTabbedContainer::OnPaneBlink()
{
    const bool blinking = IsBlinking();
    if (blinking && !m_timer.isActive()) {
        m_blinkCount = 0;
        m_timer.start(g_blinkPeriodMs);
    } else if (!blinking && m_timer.isActive()) {
        m_timer.stop();
        m_blinkCount = 0;
    }
    UpdateTabColors();
}

void DockingPaneTabbedContainer::OnBlinkTick()
{
    ++m_blinkCount;
    UpdateTabColors();
}

void DockingPaneTabbedContainer::UpdateTabColors()
{
    if (!m_frame)
        return;
    for (const QPointer<DockingPane>& pane : m_panes) {
        QTabBar* bar = nullptr;
        int index = -1;
        if (!pane || !FindTab(m_frame, pane, bar, index))
            continue;
        bar->setTabTextColor(
            index, TabPaintManager::TabColor(m_colors, pane->IsBlinking(), pane->HasFocus(),
                                             m_blinkCount, bar->currentIndex() == index));
    }
}
