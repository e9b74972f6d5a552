#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/settings/RegistryTree.h"

// The one file of the settings store, shared by every process of the user.
//
// Reading takes no lock: a writer replaces the file by renaming a complete new one over it, so
// a reader sees the old file or the new one, never a torn one. The last tree read is kept while
// the file's identity (inode, size, times) stays the same.
// Writing holds a lock file beside the store for the whole read-change-write, so two processes
// that change different values both keep theirs.
// A damaged file (not the store's format, or beyond its limits) is renamed aside, never
// deleted, a warning goes to stderr and the store starts from no values. A file in which only
// some keys or values are bad loses just those: a copy of it is kept aside and the file is
// written again without them. Either way a note says what was lost and where the old file is
// kept (TakeDamageNotes). A file that cannot be set aside or rewritten (a read-only folder) is
// noted once and then read as it is, without those values, until it changes.
//
// Not thread-safe: the caller serialises the calls of one process.
class RegistryFile
{
public:
    // What a read found damaged.
    struct DamageNote
    {
        QString path;
        // Where the file as it was is kept; empty when it could not be kept.
        QString keptCopy;
        // Why the whole file was set aside; empty when only some values were lost.
        QString reason;
        // The keys and values lost ("key\\name"); empty when the whole file was set aside.
        QStringList lost;
        // The file stays where it is, untouched (read by ReadAsItIs).
        bool leftAsItWas = false;
    };

    explicit RegistryFile(const QString& path);

    // The notes since the last call, oldest first, of every file of this process.
    static std::vector<DamageNote> TakeDamageNotes();

    const QString& Path() const { return m_path; }

    // The values of the file now; empty when it is missing, damaged or unreadable.
    std::shared_ptr<const RegistryTree> Snapshot();

    // The values of the file now, for a store that cannot write: a damaged file is noted but
    // neither set aside nor rewritten, and a copy of it is kept once, when its folder takes
    // one (a copy like it kept before serves again).
    std::shared_ptr<const RegistryTree> ReadAsItIs();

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
        // Read, but without some bad keys or values.
        PartlyDamaged,
        Unreadable
    };
    struct Loaded
    {
        LoadStatus status = LoadStatus::Missing;
        std::shared_ptr<const RegistryTree> tree;
        QString error;
        QStringList lost;
    };

    // The file now; a file read before and unchanged since comes from the cache, as Loaded,
    // unless fresh.
    Loaded Load(bool fresh = false);
    // Renames the damaged file aside; the note names it, or says it could not be kept.
    bool SetAside(const QString& reason);
    // Copies the file aside and writes the tree in its place.
    bool KeepAndRewrite(const RegistryTree& tree, const QStringList& lost);
    bool Write(const RegistryTree& tree);
    // The copy beside the file that holds what it holds now: one kept before, else a new one;
    // empty when none can be made.
    QString KeepCopyOnce();
    // Under the lock: deals with a damaged file and returns what is left of it.
    std::shared_ptr<const RegistryTree> RepairUnderLock();

    QString m_path;
};
