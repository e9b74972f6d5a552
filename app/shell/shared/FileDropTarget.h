#pragma once

#include <string>
#include <vector>

#include <boost/function.hpp>

#include <QObject>

class QMimeData;
class QWidget;

// Lets files be dropped on a window: a drag that carries local files is offered the copy
// action, any other data is refused, and a drop passes each local file to the handler in the
// order the data lists them (other addresses among them are skipped). A handler's exception
// is caught (HandlerGuard). One per window; a child of it.
class FileDropTarget : public QObject
{
    Q_OBJECT

public:
    typedef boost::function<void(const std::wstring&)> OpenHandler;

    FileDropTarget(QWidget* window, OpenHandler open);

    // The local files of the data, in order; empty when it carries none.
    static std::vector<std::wstring> LocalFiles(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OpenHandler m_open;
};
