#pragma once

#include <memory>

#include <boost/shared_ptr.hpp>

class FileCommandsWindow;
class FilterCommandsWindow;
class FilterReasonTable;
class FilterUI;
class NamerImpl;
class OpenQueueWindow;
class RestructureUiI;
class TracksFileUI;

// The command modules that several parts of the program reach: the file commands (which own
// the open queue), with their dialogs over the main window, and the filter commands, which own
// the one filter reason table. Each is made on first use; all are destroyed at process exit,
// the file commands first.
//
// A loaded file passes the timestamp check of the filters before it enters the document
// (the file commands cannot reach the filters themselves): missing or disordered times ask
// "Adjust Time", whose Cancel drops the file.
class AppServices
{
public:
    AppServices();
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    static AppServices& Instance();
    static TracksFileUI& GetTracksFileUI();
    // Works on the program's document, tracks state and event bus.
    static FilterUI& GetFilterUI();
    // The table that names a filtered point's reason, for the panes that show one.
    static boost::shared_ptr<FilterReasonTable> GetFilterReasons();

    // The questions and messages of the tree commands, over the main window.
    static RestructureUiI& GetRestructureUi();

    // Names the document's nodes from the moment it is made.
    static NamerImpl& GetNamer();

private:
    std::unique_ptr<FileCommandsWindow> m_fileWindow;
    std::unique_ptr<OpenQueueWindow> m_queueWindow;
    std::unique_ptr<TracksFileUI> m_tracksFileUI;
    std::unique_ptr<FilterUI> m_filterUI;
    boost::shared_ptr<NamerImpl> m_namer;
    std::unique_ptr<FilterCommandsWindow> m_filterWindow;
};
