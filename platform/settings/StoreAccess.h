#pragma once

#include <QString>

// Whether the settings store's file can be written where it lies, without writing to it: the
// folder must exist (or be made) and take new files, and a file already there must be writable.
struct StoreAccess
{
    bool writable = true;
    // What cannot be written: the folder, the file, or the nearest folder that exists.
    QString place;
    // Permissions or a read-only file system stand in the way.
    bool readOnly = false;
    // The system's word for any other cause.
    QString reason;

    static StoreAccess Check(const QString& filePath);
};
