#pragma once

class CommandWork;
class RestructureUiI;

// Rebuilds the folders and segments of the selected files from the time gaps between their
// points, with the thresholds of the settings dialog. A selection of folders or segments asks
// first whether to restructure their whole files.
//
// The new structure is built on the work (on its worker for large files, where Esc drops it
// with nothing changed) and takes the files' place at the tick after. False when nothing
// started: nothing selected, the question or the dialog refused, or other work busy.
bool RestructureSelectedFiles(RestructureUiI& ui, CommandWork& work);
