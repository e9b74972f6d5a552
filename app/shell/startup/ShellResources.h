#pragma once

// The program's own resources (the ids are in shared/ShellIds.h): the window titles, the main
// menu (100), the accelerators (100), the toolbars "Tools" (353) and "View modes" (355), the
// pane titles and the commands' status texts and tooltips.
void RegisterShellResources();
// The resources of every library the program is made of, its own included.
void RegisterProgramResources();
