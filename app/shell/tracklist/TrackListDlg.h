#pragma once

#include <boost/function.hpp>

#include "app/shell/shared/ShellIds.h"
#include "baseui/PaneDlgBase.h"

class QSplitter;
class TracksFileUI;
class TrkList;
class TrkPropCtrl;

// The "Tracks" pane: the track list above, the properties grid below, a splitter between them
// (the list at least 150 pixels high, the grid at least 15).
class TrackListDlg : public PaneDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned kDialogId = 130;
    static constexpr int kTitleId = ShellId::TRACKS_TITLE;
    static constexpr int kSplitterId = 1103;

    // The file commands are not owned and outlive the pane.
    TrackListDlg(TracksFileUI& files, QWidget* parent);
    ~TrackListDlg() override;

    int GetTitleId() const override { return kTitleId; }
    // Null before the window is made.
    TrkList* GetList() const { return m_list; }
    TrkPropCtrl* GetGrid() const { return m_grid; }
    QSplitter* GetSplitter() const { return m_splitter; }
    // Where the list's "&Reverse" goes; kept until the list exists.
    void SetCommandSink(boost::function<void(unsigned)> sink);

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;

private:
    TracksFileUI& m_files;
    boost::function<void(unsigned)> m_sendCommand;
    // Children of the dialog.
    TrkList* m_list = nullptr;
    TrkPropCtrl* m_grid = nullptr;
    QSplitter* m_splitter = nullptr;
};
