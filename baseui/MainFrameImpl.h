#pragma once

#include <memory>

#include "baseui/MainFrameI.h"

// The main frame's command switchboard: four tables from an id to one handler (commands,
// command states, control creation, toolbar customisation). Ranges are expanded into single
// ids when subscribing, so each dispatch is one lookup. There is no unsubscription; handlers
// live as long as this object, and their modules must outlive the last dispatch.
//
// An id without a handler, or whose handler is empty, is dispatched as absent: commands and
// command states do nothing, control creation gives 0 (make the default control). A handler's
// exception passes through unchanged; the frame's Qt boundary catches it (CommandBars).
// GUI thread only.
class MainFrameImpl : public MainFrameI
{
public:
    MainFrameImpl();
    ~MainFrameImpl() override;
    MainFrameImpl(const MainFrameImpl&) = delete;
    MainFrameImpl& operator=(const MainFrameImpl&) = delete;

    void SubscribeCommand(unsigned first, unsigned last, CommandHandler handler) override;
    void SubscribeCommandUI(unsigned first, unsigned last, CommandUIHandler handler) override;
    void SubscribeCreateControl(unsigned id, CreateControlHandler handler) override;
    void SubscribeCustomizeToolbar(unsigned barId, CustomizeToolbarHandler handler) override;

    // Calls the command's handler with the id.
    void OnCommand(unsigned id);
    // Calls the handler of the CmdUI's id; without one the CmdUI stays as it was.
    void OnCommandUI(CmdUI* cmdUI);
    // The handler's result for the request's id; 0 without a handler or for a null request.
    int OnCreateControl(CreateControlRequest* request);
    // Calls the handler of the toolbar's bar id (WidgetIds::GetBarId); null does nothing.
    void OnCustomizeToolbar(QToolBar* toolBar);

private:
    struct Tables;
    std::unique_ptr<Tables> m_tables;
};
