#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "platform/settings/RegistryTree.h"

// The one file of the settings store, shared by every process of the user.
//
// Reading takes no lock: a writer replaces the file by renaming a complete new one over it, so
// a reader sees the old file or the new one, never a torn one. The last tree read is kept while
// the file's identity (inode, size, times) stays the same.
// Writing holds a lock file beside the store for the whole read-change-write, so two processes
// that change different values both keep theirs.
// A damaged file (not the store's format, or beyond its limits) is renamed aside, never
// deleted, a warning goes to stderr and the store starts from no values.
//
// Not thread-safe: the caller serialises the calls of one process.
class RegistryFile
{
public:
    explicit RegistryFile(const QString& path);

    const QString& Path() const { return m_path; }

    // The values of the file now; empty when it is missing, damaged or unreadable.
    std::shared_ptr<const RegistryTree> Snapshot();

    // Applies change to the current tree and writes the result before returning. False, with
    // the file untouched, when the lock cannot be had, the file cannot be read, change returns
    // false or the new file cannot be written.
    bool Update(const std::function<bool(RegistryTree&)>& change);

private:
    enum class LoadStatus
    {
        Loaded,
        Missing,
        Damaged,
        Unreadable
    };
    struct Loaded
    {
        LoadStatus status = LoadStatus::Missing;
        std::shared_ptr<const RegistryTree> tree;
        QString error;
    };

    Loaded Load();
    void SetAside(const QString& reason);
    std::shared_ptr<const RegistryTree> SetAsideUnderLock();

    QString m_path;
};
