#pragma once

#include <memory>
#include <string>

#include <boost/signals2/signal.hpp>

#include <QPointer>
#include <QTimer>

#include "baseui/TnvDlgBase.h"

class ProgressRecord;
class QLabel;
class QProgressBar;

// The modeless "Downloading" dialog: a bar (control 1952, 0..10000), a text (1953) and the
// percent (1954, "0%" at first, then with one decimal). Any thread reports progress into its
// shared record (GetRecord); a 500 ms timer copies the record into the controls. Cancel or
// closing the window marks the record closing, emits the action signal with 3 once, and the
// dialog deletes itself: owners keep a QPointer, reporters the record. GUI thread only, but
// for the record.
class ProgressDlg : public TnvDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 1950;
    static constexpr int ID_BAR = 1952;
    static constexpr int ID_TEXT = 1953;
    static constexpr int ID_PERCENT = 1954;
    // The actions the signal carries; this dialog itself offers only the cancel.
    static constexpr int ACTION_PAUSE = 1;
    static constexpr int ACTION_RESUME = 2;
    static constexpr int ACTION_CANCEL = 3;
    static constexpr int TIMER_MS = 500;

    explicit ProgressDlg(QWidget* parent);
    ~ProgressDlg() override;

    // Made, centred on the parent and shown.
    static QPointer<ProgressDlg> Open(QWidget* parent);

    const std::shared_ptr<ProgressRecord>& GetRecord() const { return m_record; }
    // Any thread: see ProgressRecord::SetProgress.
    void SetProgress(const std::wstring& text, double percent);
    boost::signals2::signal<void(int)>& GetActionSignal() { return m_action; }
    // The owner's close, when its work has ended: no action is emitted.
    void Finish();
    // What the timer does: the record into the controls.
    void Refresh();

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    void done(int result) override;

private:
    std::shared_ptr<ProgressRecord> m_record;
    boost::signals2::signal<void(int)> m_action;
    QTimer m_timer;
    QProgressBar* m_bar = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_percent = nullptr;
    unsigned m_shownSerial = 0;
};

// "0%" for 0, else the percent with one decimal, as in "99.9%".
std::wstring ProgressPercentText(double percent);
