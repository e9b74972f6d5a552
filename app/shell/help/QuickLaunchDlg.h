#pragma once

#include <set>
#include <string>

#include "app/shell/help/QuickLaunchOptions.h"
#include "baseui/TnvDlgBase.h"

class QCheckBox;
class QVBoxLayout;
class TracksFileUI;

// The modeless "Quick Launch" panel: a "Getting started" group of two introductions on the
// product site (hidden while the site has no address) and a "Tracks" group of the recent files with
// "Open...", each entry a link that posts its command to the main window. A click on a recent file
// closes the panel at once; after any click, the next activation rebuilds both groups, so that a
// file opened meanwhile is listed. The check box stores "Show" at each click. The panel deletes
// itself when its showing ends.
class QuickLaunchDlg : public TnvDlgBase
{
public:
    enum
    {
        IDD = 137,
        ID_GETTING_STARTED = 1600,
        ID_TRACKS = 1601,
        ID_SHOW = 1602
    };
    static constexpr unsigned CMD_BASICS = 33107;
    static constexpr unsigned CMD_TOUR = 33108;
    static constexpr unsigned CMD_OPEN = 32801;
    // Wide enough for a recent file's name, in classic pixels.
    static constexpr int MIN_WIDTH = 300;

    // The recent files come from the file commands, which outlive the panel.
    QuickLaunchDlg(const TracksFileUI& files, QWidget* parent);
    ~QuickLaunchDlg() override;

    // The link widget of a command; null when the panel shows none.
    QWidget* GetLink(unsigned id) const;

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    std::wstring GetLayoutKey() const override { return L"QuickLaunch"; }
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    void FillPanels();
    void FillGettingStarted();
    void FillTracks();
    void AddLink(QVBoxLayout& group, unsigned id, const QString& caption, const QString& tip);
    void OnLinkClicked(unsigned id);

    const TracksFileUI& m_files;
    QuickLaunchOptions m_options;
    QWidget* m_gettingStarted = nullptr;
    QWidget* m_tracks = nullptr;
    QCheckBox* m_show = nullptr;
    std::set<unsigned> m_recentIds;
    bool m_clicked = false;
};
