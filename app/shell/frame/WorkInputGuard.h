#pragma once

#include <QObject>

class BackgroundWork;

// Holds the user's input back from the program's windows while background work reads the
// document, so that nothing changes it meanwhile: clicks, keys, the wheel, drops and context
// menus go nowhere, while painting, resizing and the frame tick go on. Esc cancels the work.
// An application-wide event filter from construction to destruction; the work outlives it.
// GUI thread only.
class WorkInputGuard : public QObject
{
    Q_OBJECT

public:
    explicit WorkInputGuard(BackgroundWork& work, QObject* parent = nullptr);
    ~WorkInputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BackgroundWork& m_work;
};
