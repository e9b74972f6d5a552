/*
 * Keeps a settings tree in one file and copes with files that are damaged. Load reads the file and
 * reports its state, answering from a process-wide cache while the file's identity is unchanged.
 * Snapshot reads and, if needed, repairs under a lock file; Update holds the same lock while it
 * loads, changes and writes; ReadAsItIs reports damage but leaves the file alone. Each handling of
 * damage also adds a note, which waits until TakeDamageNotes collects it.
 */
#include "platform/settings/RegistryFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <tuple>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include "platform/settings/RegistryFormat.h"

namespace {

const int kLockTimeoutMs = 10000;

// Tells whether a path still holds the file that was read. Device and inode change when another
// file is renamed into place; size and times reveal a change made within the same file.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    // No real file has this size, so a default identity matches none.
    off_t size = -1;
    long long modified = 0;
    long long changed = 0;

    static FileIdentity Of(const struct stat& info)
    {
        // Times are joined into nanoseconds: 5 s and 7 ns become 5000000007, so two changes within
        // one second can still differ.
        return {info.st_dev, info.st_ino, info.st_size,
                info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
    }
    bool operator==(const FileIdentity& o) const
    {
        return std::tie(device, inode, size, modified, changed) ==
               std::tie(o.device, o.inode, o.size, o.modified, o.changed);
    }
};

// The last tree read, for the path it came from.
struct Cache
{
    // There is one entry for the whole process, so loading another path replaces it. A null tree
    // means nothing is cached yet.
    QString path;
    FileIdentity identity;
    std::shared_ptr<const RegistryTree> tree;
};
Cache& TheCache()
{
    static Cache cache;
    return cache;
}

std::shared_ptr<const RegistryTree> EmptyTree()
{
    return std::make_shared<const RegistryTree>();
}

std::string Local(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

std::vector<RegistryFile::DamageNote>& TheNotes()
{
    static std::vector<RegistryFile::DamageNote> notes;
    return notes;
}

// A free name beside the file for the copy of it as it was.
QString AsideName(const QString& path)
{
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QLatin1String("yyyyMMdd-HHmmss"));
    QString aside = path + QLatin1String(".damaged-") + stamp;
    // The stamp counts whole seconds, so a second copy within one second gets -2, then -3. The
    // link test is needed because exists follows links and reports a dangling one as absent.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QLatin1String(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    return aside;
}

// Remembers the file's tree under its identity now, so that it is not read again until it
// changes.
void Remember(const QString& path, std::shared_ptr<const RegistryTree> tree)
{
    struct stat info
    {
    };
    // If the file cannot be examined, the old entry stays; it is used only where its path and
    // identity still match.
    if (stat(Local(path).c_str(), &info) == 0)
        TheCache() = Cache{path, FileIdentity::Of(info), std::move(tree)};
}

}  // namespace

std::vector<RegistryFile::DamageNote> RegistryFile::TakeDamageNotes()
{
    std::vector<DamageNote> notes;
    // The swap hands over the notes and leaves the shared list empty, so each note is delivered
    // once.
    notes.swap(TheNotes());
    return notes;
}

RegistryFile::RegistryFile(const QString& path) : m_path(path) {}

RegistryFile::Loaded RegistryFile::Load(bool fresh)
{
    Loaded result;
    // Set before any early return, so callers can dereference the tree whatever the status.
    result.tree = EmptyTree();
    struct stat info
    {
    };
    if (stat(Local(m_path).c_str(), &info) != 0) {
        // Only a file that does not exist counts as missing. Other errors, such as denied access,
        // are kept apart so that Update does not write over settings it could not see.
        result.status = errno == ENOENT ? LoadStatus::Missing : LoadStatus::Unreadable;
        return result;
    }
    // Opening a pipe or a device could block or never end.
    if (!S_ISREG(info.st_mode)) {
        result.status = LoadStatus::Damaged;
        result.error = QLatin1String("not a regular file");
        return result;
    }
    QFile file(m_path);
    // Examines the open file again, because the path may have been given another file since the
    // first check. The identity then belongs to the bytes read below.
    if (!file.open(QIODevice::ReadOnly) || fstat(file.handle(), &info) != 0) {
        result.status = LoadStatus::Unreadable;
        return result;
    }
    const FileIdentity identity = FileIdentity::Of(info);
    Cache& cache = TheCache();
    if (!fresh && cache.tree && cache.path == m_path && cache.identity == identity) {
        result.status = LoadStatus::Loaded;
        result.tree = cache.tree;
        return result;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > RegistryFormat::kMaxFileBytes) {
        result.status = LoadStatus::Damaged;
        result.error = QLatin1String("larger than 1 MiB");
        return result;
    }
    // The size is bounded here too, in case the file grows after it was measured.
    const QByteArray bytes = file.read(RegistryFormat::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.status = LoadStatus::Unreadable;
        return result;
    }
    // No tree means that nothing could be used; a tree with entries in lost means that some values
    // were dropped and the rest can serve.
    std::optional<RegistryTree> tree = RegistryFormat::Read(bytes, result.error, result.lost);
    if (!tree) {
        result.status = LoadStatus::Damaged;
        return result;
    }
    result.tree = std::make_shared<const RegistryTree>(std::move(*tree));
    result.status = result.lost.isEmpty() ? LoadStatus::Loaded : LoadStatus::PartlyDamaged;
    // Only an undamaged result is cached here. A damaged file is therefore parsed and reported
    // again until someone repairs it or remembers it on purpose.
    if (result.status == LoadStatus::Loaded)
        cache = Cache{m_path, identity, result.tree};
    return result;
}

// Renames the whole file away, which leaves the path free for a new one. A failed rename is still
// noted, with an empty name for the copy.
bool RegistryFile::SetAside(const QString& reason)
{
    const QString aside = AsideName(m_path);
    const bool renamed = std::rename(Local(m_path).c_str(), Local(aside).c_str()) == 0;
    std::fprintf(stderr, "warning: settings file %s is damaged (%s); %s%s\n", Local(m_path).c_str(),
                 reason.toLocal8Bit().constData(),
                 renamed ? "it was kept as " : "it could not be set aside",
                 renamed ? Local(aside).c_str() : "");
    TheNotes().push_back({m_path, renamed ? aside : QString(), reason, {}});
    return renamed;
}

bool RegistryFile::KeepAndRewrite(const RegistryTree& tree, const QStringList& lost)
{
    const QString aside = AsideName(m_path);
    const bool kept = QFile::copy(m_path, aside);
    // The order protects the old content: the file is rewritten without the lost values only once
    // a copy exists. The result is false if either step fails.
    const bool written = kept && Write(tree);
    std::fprintf(stderr, "warning: settings file %s has bad values (%s); %s%s\n",
                 Local(m_path).c_str(), lost.join(QLatin1String(", ")).toLocal8Bit().constData(),
                 kept ? "the file as it was is kept as " : "the file could not be copied",
                 kept ? Local(aside).c_str() : "");
    TheNotes().push_back({m_path, kept ? aside : QString(), QString(), lost});
    return written;
}

// Looks for an earlier copy with the same bytes before making one, so that reading the same
// damaged file repeatedly does not fill the directory.
QString RegistryFile::KeepCopyOnce()
{
    // Opening a pipe or a device could block.
    QFile file(m_path);
    if (!QFileInfo(m_path).isFile() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.read(RegistryFormat::kMaxFileBytes + 1);
    const QFileInfo info(m_path);
    const QString prefix = info.fileName() + QLatin1String(".damaged-");
    for (const QFileInfo& kept :
         info.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files)) {
        QFile copy(kept.absoluteFilePath());
        // Sizes are compared first, so copies of another length are not opened.
        if (kept.size() == bytes.size() && copy.open(QIODevice::ReadOnly) &&
            copy.readAll() == bytes)
            return kept.absoluteFilePath();
    }
    const QString aside = AsideName(m_path);
    return QFile::copy(m_path, aside) ? aside : QString();
}

std::shared_ptr<const RegistryTree> RegistryFile::ReadAsItIs()
{
    Loaded loaded = Load();
    if (loaded.status != LoadStatus::Damaged && loaded.status != LoadStatus::PartlyDamaged)
        return loaded.tree;
    const QString kept = KeepCopyOnce();
    const QString what =
        loaded.status == LoadStatus::Damaged ? loaded.error : loaded.lost.join(QLatin1String(", "));
    std::fprintf(stderr, "warning: settings file %s is damaged (%s); it is left as it was%s%s\n",
                 Local(m_path).c_str(), what.toLocal8Bit().constData(),
                 kept.isEmpty() ? "" : ", a copy is kept as ", Local(kept).c_str());
    // The final true sets these notes apart from those of SetAside and KeepAndRewrite, which leave
    // it out: here the settings file itself was not touched.
    TheNotes().push_back({m_path, kept,
                          loaded.status == LoadStatus::Damaged ? loaded.error : QString(),
                          loaded.lost, true});
    return loaded.tree;
}

bool RegistryFile::Write(const RegistryTree& tree)
{
    const QByteArray bytes = RegistryFormat::Write(tree);
    // The same limit as in Load, so a tree that would be refused on reading is never written.
    if (bytes.size() > RegistryFormat::kMaxFileBytes)
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure before
    // that leaves the old settings whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // The new file has a new identity; remembering it spares the next Load from parsing what was
    // just written.
    Remember(m_path, std::make_shared<const RegistryTree>(tree));
    return true;
}

std::shared_ptr<const RegistryTree> RegistryFile::Snapshot()
{
    Loaded loaded = Load();
    if (loaded.status != LoadStatus::Damaged && loaded.status != LoadStatus::PartlyDamaged)
        return loaded.tree;
    // Deal with the damaged file under the lock, so a writer that is replacing it right now is
    // not disturbed; when the lock cannot be had, what could be read serves this time.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The lock is a file of its own because the settings file is replaced or renamed while the
    // lock is held.
    QLockFile lock(m_path + QLatin1String(".lock"));
    if (!lock.tryLock(kLockTimeoutMs))
        return loaded.tree;
    return RepairUnderLock();
}

std::shared_ptr<const RegistryTree> RegistryFile::RepairUnderLock()
{
    // Read afresh, since another process may have repaired the file while this one waited; the
    // status then needs no further action.
    Loaded again = Load(true);
    // A file that stays as it is (no copy or rewrite was possible) is read from the cache
    // from now on, so that it is noted once.
    if (again.status == LoadStatus::Damaged && !SetAside(again.error))
        Remember(m_path, again.tree);
    if (again.status == LoadStatus::PartlyDamaged && !KeepAndRewrite(*again.tree, again.lost))
        Remember(m_path, again.tree);
    // For a file damaged as a whole this is the empty tree; for a partly damaged one it holds the
    // values that survived.
    return again.tree;
}

bool RegistryFile::Update(const std::function<bool(RegistryTree&)>& change)
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QLockFile lock(m_path + QLatin1String(".lock"));
    if (!lock.tryLock(kLockTimeoutMs))
        return false;
    // Loaded only after the lock is held, so the change builds on the latest settings and does not
    // undo another writer's update.
    Loaded loaded = Load();
    // Going on would replace settings that exist but could not be read with an almost empty file.
    // A missing file is no obstacle: the change starts from an empty tree.
    if (loaded.status == LoadStatus::Unreadable)
        return false;
    if (loaded.status == LoadStatus::Damaged)
        SetAside(loaded.error);
    if (loaded.status == LoadStatus::PartlyDamaged)
        KeepAndRewrite(*loaded.tree, loaded.lost);
    // The loaded tree may be shared with the cache and with earlier snapshots, so the change works
    // on a copy.
    RegistryTree tree = *loaded.tree;
    // When change returns false nothing is written and Update returns false as well, so the caller
    // cannot tell a declined change from a failed write.
    return change(tree) && Write(tree);
}
