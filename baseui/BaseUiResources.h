#pragma once

// The resources of the UI base library itself. Ids 63000-63099 belong to this library.
enum BaseUiStringId : unsigned
{
    IDS_BASEUI_UNEXPECTED_ERROR = 63000,
};

// Enters them into the resource table; the program calls it once at start-up (again is fine).
void RegisterBaseUiResources();
