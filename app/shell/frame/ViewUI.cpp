/*
 * Connects the View commands to the view settings. RegisterCommands binds ranges of ids to the
 * methods here; OnCommand changes a setting, and OnCommandUI later reads the same setting back for
 * the check mark, so the two agree without shared state. Entries of the generated menus carry an
 * id as data, which RouteEntries passes to the send function, so a pick there comes back through
 * the frame like an ordinary command. The subscriptions hold this object's address, so it must
 * live as long as the frame can call them.
 */
#include "app/shell/frame/ViewUI.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidgetAction>

#include "app/document/bus/ViewSettings.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/bus/ViewSettings.h"
#include "app/mapview/trackview/MapLayerCommandTable.h"
#include "app/mapview/trackview/MapViewMenus.h"
#include "app/mapview/trackview/MapViewState.h"
#include "app/shell/frame/ColorByCombo.h"
#include "app/shell/help/QuickLaunch.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/ActionText.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameI.h"
#include "baseui/WidgetIds.h"

namespace {

constexpr unsigned FIRST_VIEW_COMMAND = 32850;
constexpr unsigned LAST_VIEW_COMMAND = 32899;
// The palettes popup numbers its entries from the same first id, so a pick there arrives in
// OnCommand as a colour-by choice.
constexpr unsigned FIRST_COLOR_BY_COMMAND = FIRST_PALETTE_COMMAND;
constexpr unsigned LAST_COLOR_BY_COMMAND = 33399;
// Ends the block of ids subscribed for map layers; the menus check their entries against
// LAST_MAP_LAYER_COMMAND instead.
constexpr unsigned LAST_MAP_LAYER_RANGE = 33099;
// A zero-based index: 2 is the third place on the toolbar.
constexpr int COMBO_POSITION_WITHOUT_MAP = 2;

// The view option a toggle flips; null for the other ids.
TnvOptionTI<bool>* ToggledOption(unsigned id)
{
    // The pointers returned lead into these settings, so callers change the live option and own
    // nothing.
    ViewSettings& view = AppSettings::Instance().View();
    switch (id) {
        case ViewUI::CMD_MAP_CENTER:
            return &view.ShowMapCenter();
        case ViewUI::CMD_SCALE:
            return &view.ShowScale();
        case ViewUI::CMD_FILTERED_POINTS:
            return &view.ShowDeleted();
        case ViewUI::CMD_ARROWS:
            return &view.ShowArrows();
        case ViewUI::CMD_MAP:
            return &view.ShowMap();
        default:
            return nullptr;
    }
}

// Rebuilds the track colours from the current tracks. OnCommand calls it for the map toggle alone,
// after the new value is set.
void RebuildDrawingRecords()
{
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    state.GetTrackColors().Rebuild(state.GetTracksState());
}

// Runs the command of a popup's generated entry, which carries its id as data.
void RouteEntries(QMenu& menu, int firstId, int lastId, const ViewUI::SendCommand& send)
{
    // The menu is the context object, so the connection ends with it, and the lambda keeps its own
    // copy of send. An entry without a number as data leaves ok false and is ignored, and the
    // range test drops ids that belong to another group.
    QObject::connect(&menu, &QMenu::triggered, &menu, [firstId, lastId, send](QAction* entry) {
        bool ok = false;
        const int id = entry->data().toInt(&ok);
        if (ok && id >= firstId && id <= lastId && send)
            send(static_cast<unsigned>(id));
    });
}

// Builds the layers menu for the toolbar button, where no frame menu is there to be filled. It
// therefore adds a blank action of its own for AttachMapLayersMenu to work from.
QMenu* MakeLayersMenu(QWidget* parent, const ViewUI::SendCommand& send)
{
    auto* menu = new QMenu(parent);
    QAction* placeholder = menu->addAction(QString());
    AttachMapLayersMenu(*menu, *placeholder);
    RouteEntries(*menu, MapLayerCommandTable::FIRST_COMMAND, LAST_MAP_LAYER_COMMAND, send);
    return menu;
}

}  // namespace

ViewUI::ViewUI(const TracksFileUI& files, const PaletteList* palettes, SendCommand send)
    : m_files(files), m_palettes(palettes), m_send(std::move(send))
{}

void ViewUI::RegisterCommands(MainFrameI& frame)
{
    const auto command = [this](unsigned id) { OnCommand(id); };
    const auto commandUI = [this](CmdUI* state) { OnCommandUI(state); };
    // The whole block is subscribed, though only some ids have a meaning; OnCommand and
    // OnCommandUI let the others pass without effect.
    frame.SubscribeCommand(FIRST_VIEW_COMMAND, LAST_VIEW_COMMAND, command);
    frame.SubscribeCommandUI(FIRST_VIEW_COMMAND, LAST_VIEW_COMMAND, commandUI);
    frame.SubscribeCommand(FIRST_COLOR_BY_COMMAND, LAST_COLOR_BY_COMMAND, command);
    frame.SubscribeCommandUI(FIRST_COLOR_BY_COMMAND, LAST_COLOR_BY_COMMAND, commandUI);
    for (unsigned id : {CMD_MAP, CMD_MAP_LAYERS, CMD_PALETTES})
        frame.SubscribeCreateControl(
            id, [this](CreateControlRequest* request) { return OnCreateControl(request); });
    frame.SubscribeCustomizeToolbar(ShellId::VIEW_MODES_BAR,
                                    [this](QToolBar* toolBar) { InsertColorByCombo(toolBar); });
    // Needs nothing from this object: picks from both layers menus come back here through m_send.
    frame.SubscribeCommand(MapLayerCommandTable::FIRST_COMMAND, LAST_MAP_LAYER_RANGE,
                           [](unsigned id) { OnMapLayerCommand(static_cast<int>(id)); });
}

void ViewUI::OnCommand(unsigned id)
{
    if (id >= FIRST_COLOR_BY_COMMAND && id <= LAST_COLOR_BY_COMMAND) {
        // The setting holds the offset into the range, not the id: with the range starting at
        // 33300, command 33302 stores 2. OnCommandUI subtracts the same base to find the checked
        // entry.
        AppSettings::Instance().View().ColorBy().Set(static_cast<int>(id - FIRST_COLOR_BY_COMMAND));
        return;
    }
    if (TnvOptionTI<bool>* option = ToggledOption(id)) {
        option->Set(!option->Get());
        // The map toggle also affects the drawing records, which are rebuilt only after Set so
        // that they follow the new value.
        if (id == CMD_MAP)
            RebuildDrawingRecords();
        return;
    }
    if (id == CMD_QUICK_LAUNCH)
        QuickLaunch::Show(true, m_files);
}

void ViewUI::OnCommandUI(CmdUI* state)
{
    const unsigned id = state->GetId();
    if (id >= FIRST_COLOR_BY_COMMAND && id <= LAST_COLOR_BY_COMMAND) {
        const int colorBy = AppSettings::Instance().View().ColorBy().Get();
        state->SetCheck(colorBy == static_cast<int>(id - FIRST_COLOR_BY_COMMAND) ? 1 : 0);
    } else if (TnvOptionTI<bool>* option = ToggledOption(id)) {
        state->SetCheck(option->Get() ? 1 : 0);
    } else if (id == CMD_QUICK_LAUNCH) {
        // Greyed while the panel is up, so the menu offers only to open it.
        state->Enable(!QuickLaunch::IsShown());
    } else if (id == ColorByCombo::CONTROL_ID) {
        // The box sits inside a widget action. An action of another kind, or one holding another
        // widget, gives null and is left alone.
        const auto* holder = qobject_cast<QWidgetAction*>(state->GetAction());
        if (auto* combo = holder ? dynamic_cast<ColorByCombo*>(holder->defaultWidget()) : nullptr)
            combo->UpdateFromSettings();
    }
}

// Returns 1 with request->control filled in when it made the control, or 0 with the request
// untouched. CMD_MAP asked for in a menu also gets 0, since only the toolbar button is special.
int ViewUI::OnCreateControl(CreateControlRequest* request)
{
    if (request->id == CMD_MAP && request->onToolbar) {
        // A button that toggles the map, with the layers behind its arrow.
        auto* action = new QAction(request->parent);
        action->setObjectName(WidgetIds::CommandName(CMD_MAP));
        // InsertColorByCombo looks for the Map button by this id.
        WidgetIds::SetCommandId(action, CMD_MAP);
        ActionText::Apply(action, L"&Map");
        action->setToolTip(QStringLiteral("Toggle map"));
        action->setCheckable(true);
        action->setMenu(MakeLayersMenu(request->parent, m_send));
        request->control = action;
        return 1;
    }
    auto* menu = qobject_cast<QMenu*>(request->parent);
    if (!menu || (request->id != CMD_MAP_LAYERS && request->id != CMD_PALETTES))
        return 0;
    // The parent only owns this action; it is not inserted into the menu here but handed back in
    // request->control.
    auto* placeholder = new QAction(menu);
    if (request->id == CMD_MAP_LAYERS) {
        AttachMapLayersMenu(*menu, *placeholder);
        RouteEntries(*menu, MapLayerCommandTable::FIRST_COMMAND, LAST_MAP_LAYER_COMMAND, m_send);
    } else {
        AttachPalettesMenu(*menu, *placeholder);
        RouteEntries(*menu, FIRST_PALETTE_COMMAND, LAST_PALETTE_COMMAND, m_send);
    }
    request->control = placeholder;
    return 1;
}

// Finds the place first, then inserts. With Map at index 4 the box takes index 4 and Map moves to
// 5.
void ViewUI::InsertColorByCombo(QToolBar* toolBar)
{
    const QList<QAction*> actions = toolBar->actions();
    int position = COMBO_POSITION_WITHOUT_MAP;
    for (int i = 0; i < actions.size(); ++i) {
        if (WidgetIds::GetCommandId(actions[i]) == CMD_MAP) {
            position = i;
            break;
        }
    }
    auto* holder = new QWidgetAction(toolBar);
    holder->setObjectName(WidgetIds::CommandName(ColorByCombo::CONTROL_ID));
    WidgetIds::SetCommandId(holder, ColorByCombo::CONTROL_ID);
    const PaletteList& palettes = m_palettes ? *m_palettes : MapViewState::Instance().GetPalettes();
    // The widget action takes ownership of the box.
    holder->setDefaultWidget(new ColorByCombo(palettes, m_send));
    // A null action makes insertAction append, which covers a toolbar with two actions or fewer
    // and no Map button.
    QAction* before = position < actions.size() ? actions[position] : nullptr;
    toolBar->insertAction(before, holder);
}
