#pragma once

// The texts of the point list and the point properties: column titles, grid captions and the
// list's context menu (1350).
void RegisterPointListResources();
