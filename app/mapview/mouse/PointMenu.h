#pragma once

#include <memory>

class QMenu;

// The map view's context menu of a track point: remove, restore, and under "Restructuring"
// add or remove a break in its segment.
namespace PointMenu {

constexpr unsigned MENU = 1501;
constexpr unsigned REMOVE = 1502;
constexpr unsigned RESTORE = 1503;
constexpr unsigned ADD_BREAK = 1504;
constexpr unsigned REMOVE_BREAK = 1505;

// Which commands apply to the point: a valid point can be removed, a filtered one restored; a
// segment breaks inside, and joins its neighbour at its first or last point.
struct States
{
    bool remove = false;
    bool restore = false;
    bool addBreak = false;
    bool removeBreak = false;
};
// False for an unknown point: no menu.
bool GetStates(int track, int index, States& states);

// The menu with its entries enabled by the states; each action carries its command id.
std::unique_ptr<QMenu> Build(const States& states);

// Runs a chosen command on the point (which is the current point); other ids do nothing.
void Run(unsigned command, int track, int index);

}  // namespace PointMenu
