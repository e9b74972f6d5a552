#pragma once

#include <functional>

#include <QMainWindow>

// The main window itself: it asks its owner whether a close may go on, and passes the focus
// it gets to the map.
class MainFrameWnd : public QMainWindow
{
    Q_OBJECT

public:
    typedef std::function<bool()> CloseQuery;

    explicit MainFrameWnd(CloseQuery closeQuery);

    void SetFocusTarget(QWidget* target) { m_focusTarget = target; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CloseQuery m_closeQuery;
    QWidget* m_focusTarget = nullptr;
};
