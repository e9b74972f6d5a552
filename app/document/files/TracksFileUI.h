#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "app/document/bus/CommandWork.h"
#include "app/document/files/FileCommandsUiI.h"
#include "app/document/files/RecentTrackFiles.h"
#include "app/document/files/SaveChecks.h"
#include "app/document/files/TrackOpenQueueImpl.h"
#include "app/document/files/TrackSaveQueue.h"
#include "app/document/treecommands/DocumentFilesI.h"
#include "trackio/SaveManager.h"

class CmdUI;
class MainFrameI;
class TrackDataSetI;
class TrackTreeReaderI;

// The commands on track files: open, save, save as, save all, the recent-file list, renaming a
// file on disk and the question about unsaved files before the program closes. Loaded files
// come from the open queue and enter the document through AddFileToTree. GUI thread only.
//
// Saves are written on a worker by the save queue, from a copy of the file taken when the save
// is asked for; the file's record follows once the save is done. A save that fails is shown,
// leaves the file as it was (path, type, modified), drops the saves queued behind it and stops
// whatever waited for it: Save all and the close question. So does a save refused before it
// starts: of a file without a point to write ("There are no valid points to save."), onto the
// path of another open file, or over the file the document was read from when that holds what
// the document does not keep, unless the user lets it replace the file. A save that leaves
// filtered points out says so in the status bar.
class TracksFileUI : public DocumentFilesI
{
public:
    enum Command : unsigned
    {
        FIRST_COMMAND = 32800,
        CMD_OPEN = 32801,
        CMD_SAVE_AS = 32802,
        CMD_SAVE = 32803,
        CMD_SAVE_ALL = 32804,
        CMD_EXPORT = 32810,
        FIRST_RECENT = 32820,
        LAST_RECENT = 32829,
        LAST_COMMAND = 32849
    };

    // Asked before a loaded file enters the document; false drops the file. It may change the
    // loaded points; it sets changed when it did, and the file then enters as modified.
    typedef boost::function<bool(const TrackOpenTask&, bool& changed)> OpenCheck;
    // Done (DocumentFilesI) tells, for the question about unsaved files, whether the caller may
    // go on.

    // Both windows are not owned and outlive the commands.
    TracksFileUI(FileCommandsUiI& ui, OpenQueueUiI& queueUi);
    ~TracksFileUI();
    TracksFileUI(const TracksFileUI&) = delete;
    TracksFileUI& operator=(const TracksFileUI&) = delete;

    // Makes the recent-file list "Tracks"; with a frame, also routes the commands to this,
    // but for the recent files FIRST_RECENT to LAST_RECENT, which the list answers by opening
    // the file.
    void RegisterCommands(MainFrameI* frame);
    void SetOpenCheck(OpenCheck check) { m_openCheck = std::move(check); }

    TrackOpenQueueImpl& GetQueue() { return m_queue; }
    TrackSaveQueue& GetSaveQueue() { return *m_saveQueue; }
    // The recent-file list; null before RegisterCommands.
    MruHelper* GetRecentFiles() const { return m_recent.Get(); }

    // The commands FIRST_COMMAND to LAST_COMMAND on the selection of the tracks state; others
    // do nothing.
    void OnCommand(unsigned id);
    // Save all is enabled while a file has changes not saved (or was never saved).
    void OnCommandUI(CmdUI* state);
    static bool AnyFileUnsaved();

    void OnOpenFinished(const TrackOpenTask& task, TrackFileType type);
    // The commands of DocumentFilesI, with their defaults for the program's own callers.
    int AddFileToTree(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                      const std::wstring& path, int type,
                      const PreparedFile* prepared = nullptr) override;
    bool CreateFileFromTracks(const std::vector<int>& ids, Created created = Created()) override;
    // Saves as Save does once a name is known.
    bool SaveFile(int fileId, bool inPlace, Done done = Done()) override;
    // Queues the save of the file as it is now; false, nothing queued, for an id that is no
    // open file. Once written the file takes the path and GPX as its type, and counts as
    // saved unless it changed meanwhile; done hears whether it was written.
    bool Save(int fileId, const std::wstring& path, Done done = Done());
    bool RenameFile(const std::wstring& newName, int fileId) override;
    // Saves the changed files among the ids (all files), asking first when ask is set, and
    // tells done whether the caller may go on (close, for instance): at once after Cancel,
    // No, a cancelled save-as dialog or when nothing needs saving, else once the saves are
    // done. A question while saves are under way waits for them, so that it sees their
    // outcome.
    void QuerySaveAll(bool ask, Done done);
    void QuerySaveFiles(const std::vector<int>& fileIds, bool ask, Done done);
    // Without asking (a window that closes because the process is told to end), the question
    // about unsaved files is answered No: nothing is saved that was not asked for.
    void SetAskingAllowed(bool allowed) { m_askingAllowed = allowed; }

private:
    void SaveSelectionAs();
    // The loaded file as a file of the document; its id, or -1.
    int EnterLoaded(const TrackOpenTask& task, TrackFileType type, bool changed);
    // AddFileToTree; a loaded file whose points the open check changed enters as modified.
    // Segments that the open worker prepared adopt their parts.
    int EnterFile(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                  const std::wstring& path, int type, bool changed,
                  const PreparedFile* prepared = nullptr);
    void ShowWarning(const std::wstring& text);
    void OnSaved(int fileId, const std::wstring& path, const TrackSaveQueue::Result& result);

    SaveManager m_saves;
    std::unique_ptr<TrackSaveQueue> m_saveQueue;
    TrackOpenQueueImpl m_queue;
    // After the queues, whose ticks come first: the tick that merged a file has merged it when
    // the recent list hears of the tick.
    RecentTrackFiles m_recent;
    FileCommandsUiI& m_ui;
    SaveChecks m_checks;
    OpenCheck m_openCheck;
    bool m_askingAllowed = true;
    boost::signals2::scoped_connection m_openFinished;
    // Last, so that a merge still running stops before anything else goes.
    CommandWork m_work;
};
