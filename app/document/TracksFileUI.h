#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "app/document/FileCommandsUiI.h"
#include "app/document/TrackOpenQueueImpl.h"
#include "trackio/SaveManager.h"

class CmdUI;
class MainFrameI;
class MruHelper;
class TrackDataSetI;
class TrackTreeReaderI;

// The commands on track files: open, save, save as, save all, the recent-file list, renaming a
// file on disk and the question about unsaved files before the program closes. Loaded files
// come from the open queue and enter the document through AddFileToTree. GUI thread only.
//
// A save that fails leaves the file as it was (path, type, modified) and stops whatever
// called it: Save, Save all and the close question.
class TracksFileUI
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

    // Both windows are not owned and outlive the commands.
    TracksFileUI(FileCommandsUiI& ui, OpenQueueUiI& queueUi);
    ~TracksFileUI();
    TracksFileUI(const TracksFileUI&) = delete;
    TracksFileUI& operator=(const TracksFileUI&) = delete;

    // Makes the recent-file list "Tracks"; with a frame, also routes the commands to this,
    // but for the recent files 32820-32829, which the list answers by opening the file.
    void RegisterCommands(MainFrameI* frame);
    void SetOpenCheck(OpenCheck check) { m_openCheck = std::move(check); }

    TrackOpenQueueImpl& GetQueue() { return m_queue; }
    // The recent-file list; null before RegisterCommands.
    MruHelper* GetRecentFiles() const { return m_mru.get(); }

    // The commands 32800-32849 on the selection of the tracks state; others do nothing.
    void OnCommand(unsigned id);
    void OnCommandUI(CmdUI* state);

    void OnOpenFinished(const TrackOpenTask& task, TrackFileType type);
    // The new file node's id, or -1. Type 0 marks a file made in the program.
    int AddFileToTree(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                      const std::wstring& path, int type);

    // A new file merged from the tracks and named after their time span; -1, nothing added,
    // when the merge builds no file.
    int CreateFileFromTracks(const std::vector<int>& ids);

    // Asks for a name unless the file is a GPX file with a folder and inPlace is set.
    bool SaveFile(int fileId, bool inPlace);
    bool Save(int fileId, const std::wstring& path);
    bool RenameFile(const std::wstring& newName, int fileId);
    // Whether the caller may go on (close, for instance).
    bool QuerySaveAll(bool ask);
    bool QuerySaveFiles(const std::vector<int>& fileIds, bool ask);

    // The name part of a path; one over 30 characters as its first 12, "..." and its last 15.
    static std::wstring ShortName(const std::wstring& path);

private:
    void SaveSelectionAs();
    // AddFileToTree; a loaded file whose points the open check changed enters as modified.
    int EnterFile(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                  const std::wstring& path, int type, bool changed);
    void AddRecent(const std::wstring& path);
    void ShowWarning(const std::wstring& text);

    SaveManager m_saves;
    std::unique_ptr<MruHelper> m_mru;
    TrackOpenQueueImpl m_queue;
    FileCommandsUiI& m_ui;
    OpenCheck m_openCheck;
    boost::signals2::scoped_connection m_openFinished;
};
