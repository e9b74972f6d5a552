/*
 * Gathers the icon's renderings into one QIcon, adding only files that exist, so a missing one
 * leaves the others in use.
 */
#include "app/shell/startup/ProgramIcon.h"

#include <QFileInfo>

#include "core/Dir.h"

QIcon ProgramIcon()
{
    const QString folder = QString::fromStdWString(Dir::GetDataFilesDir() + L"Res/Program/");
    QIcon icon;
    for (const char* name : {"brenvolt-48.png", "brenvolt-256.png", "brenvolt.svg"}) {
        const QString path = folder + QString::fromLatin1(name);
        if (QFileInfo::exists(path))
            icon.addFile(path);
    }
    return icon;
}
