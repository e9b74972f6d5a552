#include "platform/settings/StoreAccess.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>

namespace {

bool Writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

StoreAccess Refused(const QString& place, int error)
{
    StoreAccess access;
    access.writable = false;
    access.place = place;
    access.readOnly = error == EACCES || error == EROFS || error == EPERM;
    access.reason = QString::fromLocal8Bit(std::strerror(error));
    return access;
}

// The folder itself when it exists, else the nearest folder above it that does.
QString NearestExisting(QString folder)
{
    while (!QFileInfo::exists(folder) && folder != QLatin1String("/"))
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

}  // namespace

StoreAccess StoreAccess::Check(const QString& filePath)
{
    const QFileInfo file(filePath);
    // A folder still to be made is judged by the one it would be made in.
    const QString folder = NearestExisting(file.absolutePath());
    if (!QFileInfo(folder).isDir())
        return Refused(folder, ENOTDIR);
    if (!Writable(folder))
        return Refused(folder, errno);
    if (file.exists() && !Writable(filePath))
        return Refused(filePath, errno);
    return StoreAccess();
}
