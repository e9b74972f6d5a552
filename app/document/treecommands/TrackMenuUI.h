#pragma once

#include "app/document/bus/CommandWork.h"

class CmdUI;
class DocumentFilesI;
class MainFrameI;
class RestructureUiI;

// The Track menu (FIRST_COMMAND to LAST_COMMAND): restructure, merge, break and join at the
// current point, reverse. Works on the selection and the current point of the program's tracks
// state. Restructure, merge and reverse of large tracks run on the background work; while any
// work is busy the commands are disabled and do nothing.
class TrackMenuUI
{
public:
    enum Command : unsigned
    {
        FIRST_COMMAND = 33000,
        CMD_RESTRUCTURE = 33001,
        CMD_MERGE = 33002,
        CMD_BREAK = 33003,
        CMD_JOIN = 33004,
        CMD_REVERSE = 33005,
        LAST_COMMAND = 33020
    };

    // Neither is owned; both outlive the commands.
    TrackMenuUI(DocumentFilesI& files, RestructureUiI& ui);
    TrackMenuUI(DocumentFilesI& files, RestructureUiI& ui, BackgroundWork& work);

    void RegisterCommands(MainFrameI& frame);
    void OnCommand(unsigned id);
    void OnUpdateCommand(CmdUI* state);

private:
    void AtCurrentPoint(void (*edit)(int, int));

    DocumentFilesI& m_files;
    RestructureUiI& m_ui;
    CommandWork m_work;
};
