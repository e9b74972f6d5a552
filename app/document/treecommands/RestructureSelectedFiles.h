#pragma once

class RestructureUiI;

// Rebuilds the folders and segments of the selected files from the time gaps between their
// points, with the thresholds of the settings dialog. A selection of folders or segments asks
// first whether to restructure their whole files.
void RestructureSelectedFiles(RestructureUiI& ui);
