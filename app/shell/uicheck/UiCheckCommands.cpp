/*
 * Turns the word of a "command" line into the number of a menu or toolbar command. HookCommandId
 * cuts off an optional count after the last plus sign and lets BaseId resolve what stands before
 * it, first as a name in kCommands, then as a plain number. The macro writes each table row from
 * one constant, so the spelling and the value cannot drift apart.
 */
#include "app/shell/uicheck/UiCheckCommands.h"

#include "app/document/files/TracksFileUI.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/filters/FilterUI.h"
#include "app/mapview/trackview/MapViewMenus.h"
#include "app/shell/frame/ViewUI.h"
#include "app/shell/help/HelpUI.h"
#include "app/shell/shared/ShellIds.h"

namespace {

// One type for constants of several enums: the macro casts each to unsigned, and name points to a
// string literal, which lives as long as the program.
struct NamedCommand
{
    const char* name;
    unsigned id;
};

// The name is the constant's own spelling, so that a scenario's line leads to the code.
// clang-format off
#define BRV_HOOK_COMMAND(constant) {#constant, static_cast<unsigned>(constant)}
// clang-format on

const NamedCommand kCommands[] = {
    BRV_HOOK_COMMAND(TracksFileUI::CMD_OPEN),
    BRV_HOOK_COMMAND(TracksFileUI::CMD_SAVE_AS),
    BRV_HOOK_COMMAND(TracksFileUI::CMD_SAVE),
    BRV_HOOK_COMMAND(TracksFileUI::CMD_SAVE_ALL),
    BRV_HOOK_COMMAND(TracksFileUI::CMD_EXPORT),
    BRV_HOOK_COMMAND(TracksFileUI::FIRST_RECENT),
    BRV_HOOK_COMMAND(FilterUI::CMD_BY_VALUE),
    BRV_HOOK_COMMAND(FilterUI::CMD_SPIKES),
    BRV_HOOK_COMMAND(FilterUI::CMD_LOCAL),
    BRV_HOOK_COMMAND(FilterUI::CMD_STOPS),
    BRV_HOOK_COMMAND(FilterUI::CMD_SHIFT_TIMES),
    BRV_HOOK_COMMAND(FilterUI::CMD_RESET_TIMES),
    BRV_HOOK_COMMAND(FilterUI::CMD_DELETE_FILTERED),
    BRV_HOOK_COMMAND(FilterUI::CMD_RESTORE_FILTERED),
    BRV_HOOK_COMMAND(TrackMenuUI::CMD_RESTRUCTURE),
    BRV_HOOK_COMMAND(TrackMenuUI::CMD_MERGE),
    BRV_HOOK_COMMAND(TrackMenuUI::CMD_BREAK),
    BRV_HOOK_COMMAND(TrackMenuUI::CMD_JOIN),
    BRV_HOOK_COMMAND(TrackMenuUI::CMD_REVERSE),
    BRV_HOOK_COMMAND(ViewUI::CMD_MAP_CENTER),
    BRV_HOOK_COMMAND(ViewUI::CMD_SCALE),
    BRV_HOOK_COMMAND(ViewUI::CMD_FILTERED_POINTS),
    BRV_HOOK_COMMAND(ViewUI::CMD_ARROWS),
    BRV_HOOK_COMMAND(ViewUI::CMD_MAP),
    BRV_HOOK_COMMAND(ViewUI::CMD_QUICK_LAUNCH),
    BRV_HOOK_COMMAND(FIRST_PALETTE_COMMAND),
    BRV_HOOK_COMMAND(ShellId::CMD_DEFAULT_LAYOUT),
    BRV_HOOK_COMMAND(ShellId::CMD_TRACKS_PANE),
    BRV_HOOK_COMMAND(ShellId::CMD_POINTS_PANE),
    BRV_HOOK_COMMAND(ShellId::CMD_PROFILE_PANE),
    BRV_HOOK_COMMAND(ShellId::CMD_POINT_PROPERTIES_PANE),
    BRV_HOOK_COMMAND(ShellId::CMD_HISTOGRAM_PANE),
    BRV_HOOK_COMMAND(ShellId::CMD_LEGEND_PANE),
    BRV_HOOK_COMMAND(ShellId::CMD_OPTIONS),
    BRV_HOOK_COMMAND(ShellId::CMD_DRAG_MAP),
    BRV_HOOK_COMMAND(ShellId::CMD_EDIT_POINTS),
    BRV_HOOK_COMMAND(ShellId::CMD_SELECT_1),
    BRV_HOOK_COMMAND(ShellId::CMD_SELECT_2),
    BRV_HOOK_COMMAND(ShellId::CMD_CUSTOMIZE),
    BRV_HOOK_COMMAND(ShellId::CMD_TOOLBAR),
    BRV_HOOK_COMMAND(ShellId::CMD_STATUS_BAR),
    BRV_HOOK_COMMAND(HelpUI::CMD_HELP),
    BRV_HOOK_COMMAND(HelpUI::CMD_SHORTCUTS),
    BRV_HOOK_COMMAND(HelpUI::CMD_LICENSE),
    BRV_HOOK_COMMAND(HelpUI::CMD_SUPPORT),
    BRV_HOOK_COMMAND(HelpUI::CMD_UPDATES),
    BRV_HOOK_COMMAND(HelpUI::CMD_ABOUT),
};

#undef BRV_HOOK_COMMAND

// A named constant or a whole number.
bool BaseId(const QString& word, unsigned& id)
{
    // The match is exact and includes the scope: "ViewUI::CMD_MAP" is found, "CMD_MAP" is not and
    // then fails as a number too.
    for (const NamedCommand& command : kCommands) {
        if (word == QLatin1String(command.name)) {
            id = command.id;
            return true;
        }
    }
    bool number = false;
    // On failure toUInt leaves 0 in id, so the returned flag, not id, tells whether the word was
    // understood.
    id = word.toUInt(&number);
    return number;
}

}  // namespace

unsigned HookCommandId(const QString& word, bool* known)
{
    // -1 when there is no count. "FIRST_PALETTE_COMMAND+1" splits into the name and "1"; "5+2" is
    // accepted as well and gives 7.
    const int plus = word.lastIndexOf('+');
    unsigned id = 0;
    unsigned offset = 0;
    // Without a plus sign the whole word is the base; a word that starts with its only plus sign
    // has an empty base and fails.
    bool ok = BaseId(plus < 0 ? word : word.left(plus), id);
    // The count is parsed only after a good base, because toUInt overwrites ok and would otherwise
    // turn an unknown name into a known one. A plus sign with nothing after it fails here.
    if (ok && plus >= 0)
        offset = word.mid(plus + 1).toUInt(&ok);
    // A caller that does not need the verdict may pass null.
    if (known)
        *known = ok;
    // 0 is also the proper result for the word "0", so only known tells the two apart.
    return ok ? id + offset : 0;
}
