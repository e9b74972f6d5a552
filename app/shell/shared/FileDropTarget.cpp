/*
 * Filters the window's events, so that the window class needs no drop code of its own. Drag and
 * drop events end here, and everything else goes on to the window. Both stages ask LocalFiles, so
 * what a drag is promised and what a drop delivers follow the same rule.
 */
#include "app/shell/shared/FileDropTarget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "baseui/HandlerGuard.h"

FileDropTarget::FileDropTarget(QWidget* window, OpenHandler open)
    : QObject(window), m_open(std::move(open))
{
    setObjectName(QStringLiteral("file-drop-target"));
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

std::vector<std::wstring> FileDropTarget::LocalFiles(const QMimeData* data)
{
    std::vector<std::wstring> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.push_back(url.toLocalFile().toStdWString());
    }
    return files;
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (LocalFiles(drag->mimeData()).empty()) {
                drag->ignore();
            } else {
                // The action is set to copy, whatever the source proposed, so that a source
                // offering a move does not remove its files afterwards.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::wstring> files = LocalFiles(drop->mimeData());
            if (files.empty()) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The guard surrounds the whole loop: an exception on the second of three files also
            // leaves the third unopened.
            HandlerGuard::Run([&] {
                for (const std::wstring& file : files)
                    m_open(file);
            });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}
