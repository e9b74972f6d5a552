#pragma once

// The texts of the recent-file menus in the resource table.
enum MruStringId : unsigned
{
    IDS_MRU_EMPTY = 63090,
};

// Enters them into the resource table; the program calls it once at start-up (again is fine).
void RegisterMruResources();
