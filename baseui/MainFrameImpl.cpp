#include "baseui/MainFrameImpl.h"

#include <map>

#include <QToolBar>

#include "baseui/CmdUI.h"
#include "baseui/WidgetIds.h"

struct MainFrameImpl::Tables
{
    std::map<unsigned, CommandHandler> commands;
    std::map<unsigned, CommandUIHandler> commandUIs;
    std::map<unsigned, CreateControlHandler> createControls;
    std::map<unsigned, CustomizeToolbarHandler> customizeToolbars;
};

namespace {

// Stores the handler under every id of first..last. The loop ends on reaching last, so a
// range that ends at the largest id ends too.
template <class Handler>
void StoreRange(std::map<unsigned, Handler>& table, unsigned first, unsigned last,
                const Handler& handler)
{
    if (last < first)
        return;
    for (unsigned id = first;; ++id) {
        table[id] = handler;
        if (id == last)
            break;
    }
}

// The handler of the id, or null when it has none or an empty one.
template <class Handler>
const Handler* Lookup(const std::map<unsigned, Handler>& table, unsigned id)
{
    const auto it = table.find(id);
    return it == table.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace

MainFrameImpl::MainFrameImpl() : m_tables(new Tables) {}

MainFrameImpl::~MainFrameImpl() = default;

void MainFrameImpl::SubscribeCommand(unsigned first, unsigned last, CommandHandler handler)
{
    StoreRange(m_tables->commands, first, last, handler);
}

void MainFrameImpl::SubscribeCommandUI(unsigned first, unsigned last, CommandUIHandler handler)
{
    StoreRange(m_tables->commandUIs, first, last, handler);
}

void MainFrameImpl::SubscribeCreateControl(unsigned id, CreateControlHandler handler)
{
    m_tables->createControls[id] = handler;
}

void MainFrameImpl::SubscribeCustomizeToolbar(unsigned barId, CustomizeToolbarHandler handler)
{
    m_tables->customizeToolbars[barId] = handler;
}

void MainFrameImpl::OnCommand(unsigned id)
{
    // Each handler runs from a copy: it may subscribe again and replace itself while it runs.
    if (const CommandHandler* handler = Lookup(m_tables->commands, id)) {
        const CommandHandler call = *handler;
        call(id);
    }
}

void MainFrameImpl::OnCommandUI(CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    if (const CommandUIHandler* handler = Lookup(m_tables->commandUIs, cmdUI->GetId())) {
        const CommandUIHandler call = *handler;
        call(cmdUI);
    }
}

int MainFrameImpl::OnCreateControl(CreateControlRequest* request)
{
    if (!request)
        return 0;
    const CreateControlHandler* handler = Lookup(m_tables->createControls, request->id);
    if (!handler)
        return 0;
    const CreateControlHandler call = *handler;
    return call(request);
}

void MainFrameImpl::OnCustomizeToolbar(QToolBar* toolBar)
{
    if (!toolBar)
        return;
    const unsigned barId = WidgetIds::GetBarId(toolBar);
    if (const CustomizeToolbarHandler* handler = Lookup(m_tables->customizeToolbars, barId)) {
        const CustomizeToolbarHandler call = *handler;
        call(toolBar);
    }
}
