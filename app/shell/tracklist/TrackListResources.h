#pragma once

// The texts of the track list and its properties grid: the column titles, the grid's
// captions, the column menu of both report lists and the list's context menu (1130).
void RegisterTrackListResources();
