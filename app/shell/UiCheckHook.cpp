#include "app/shell/UiCheckHook.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTextStream>
#include <QWidget>

#include "app/document/TrackI.h"
#include "app/document/TrackTreeHolder.h"
#include "app/document/TracksFileUI.h"
#include "app/shell/MainFrame.h"
#include "baseui/CommandBars.h"
#include "baseui/HandlerGuard.h"

namespace {

const int kPollMs = 100;

QString TextOf(const QObject* object)
{
    if (const auto* dock = qobject_cast<const QDockWidget*>(object))
        return dock->windowTitle();
    if (const auto* label = qobject_cast<const QLabel*>(object))
        return label->text();
    if (const auto* action = qobject_cast<const QAction*>(object))
        return action->text();
    if (const auto* widget = qobject_cast<const QWidget*>(object))
        return widget->windowTitle();
    return QString();
}

QJsonObject Describe(const QObject* object)
{
    QJsonObject entry;
    entry["objectName"] = object->objectName();
    entry["class"] = QString::fromLatin1(object->metaObject()->className());
    entry["text"] = TextOf(object);
    if (const auto* action = qobject_cast<const QAction*>(object)) {
        entry["visible"] = action->isVisible();
        entry["enabled"] = action->isEnabled();
        entry["checked"] = action->isChecked();
    } else if (const auto* widget = qobject_cast<const QWidget*>(object)) {
        entry["visible"] = widget->isVisible();
        entry["enabled"] = widget->isEnabled();
        entry["checked"] = false;
    }
    return entry;
}

}  // namespace

UiCheckHook::UiCheckHook(const QString& folder, MainFrame& frame, TracksFileUI& files)
    : m_folder(folder), m_frame(frame), m_files(files)
{
    connect(&m_timer, &QTimer::timeout, this, &UiCheckHook::Poll);
}

QString UiCheckHook::FolderFromEnvironment()
{
    return qEnvironmentVariable("BRV_UI_CHECK");
}

void UiCheckHook::Start()
{
    QDir().mkpath(m_folder);
    Note(QStringLiteral("ready"));
    m_timer.start(kPollMs);
}

void UiCheckHook::Note(const QString& name)
{
    QFile file(m_folder + "/" + name);
    if (file.open(QIODevice::WriteOnly))
        file.write("1\n");
}

void UiCheckHook::Poll()
{
    if (!m_pending.isEmpty()) {
        if (!Run(m_pending))
            return;
        m_pending.clear();
    }
    QFile file(m_folder + "/commands");
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_offset))
        return;
    const QByteArray tail = file.readAll();
    int start = 0;
    for (int end = tail.indexOf('\n'); end >= 0; end = tail.indexOf('\n', start)) {
        const QString line = QString::fromUtf8(tail.mid(start, end - start)).trimmed();
        start = end + 1;
        m_offset = file.pos() - tail.size() + start;
        if (line.isEmpty())
            continue;
        if (!Run(line)) {
            m_pending = line;
            return;
        }
    }
}

bool UiCheckHook::Run(const QString& line)
{
    const QString verb = line.section(' ', 0, 0);
    const QString argument = line.section(' ', 1);
    bool done = true;
    HandlerGuard::Run([&] {
        if (verb == "wait-files")
            done = FilesLoaded(argument.toInt());
        else if (verb == "command" && m_frame.GetCommandBars())
            m_frame.GetCommandBars()->Execute(argument.toUInt());
        else if (verb == "report")
            Report(argument);
        else if (verb == "close" && m_frame.GetWnd())
            m_frame.GetWnd()->close();
    });
    return done;
}

bool UiCheckHook::FilesLoaded(int count) const
{
    TrackOpenQueueImpl& queue = m_files.GetQueue();
    if (queue.GetState() != TrackOpenQueueImpl::IDLE || queue.GetQueueSize() > 0)
        return false;
    std::vector<int> ids;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, ids);
    return static_cast<int>(ids.size()) >= count;
}

void UiCheckHook::Report(const QString& name)
{
    QMainWindow* window = m_frame.GetWnd();
    if (!window)
        return;
    QJsonArray widgets;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty())
            widgets.append(Describe(widget));
    }
    QJsonArray actions;
    for (const QAction* action : window->findChildren<QAction*>()) {
        if (action->objectName().startsWith("cmd-"))
            actions.append(Describe(action));
    }
    QJsonArray files;
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    std::vector<int> ids;
    holder.GetReader()->GetIds(TrackTreeElemI::FILE, ids);
    for (int id : ids) {
        QJsonObject file;
        const auto attr = holder.GetFileAttr(id);
        file["path"] = attr ? QString::fromStdWString(attr->path) : QString();
        const auto track = holder.GetTrack(id);
        file["points"] = track ? track->GetPointCount() : 0;
        files.append(file);
    }
    QJsonObject report;
    report["title"] = window->windowTitle();
    report["widgets"] = widgets;
    report["actions"] = actions;
    report["files"] = files;
    QFile json(m_folder + "/" + name + ".json");
    if (json.open(QIODevice::WriteOnly))
        json.write(QJsonDocument(report).toJson());
    if (QScreen* screen = window->screen()) {
        const QRect frame = window->frameGeometry();
        screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(m_folder + "/" + name + ".png");
    }
}
