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

struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long modified = 0;
    long long changed = 0;

    static FileIdentity Of(const struct stat& info)
    {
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

}  // namespace

RegistryFile::RegistryFile(const QString& path) : m_path(path) {}

RegistryFile::Loaded RegistryFile::Load()
{
    Loaded result;
    result.tree = EmptyTree();
    struct stat info
    {
    };
    if (stat(Local(m_path).c_str(), &info) != 0) {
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
    if (!file.open(QIODevice::ReadOnly) || fstat(file.handle(), &info) != 0) {
        result.status = LoadStatus::Unreadable;
        return result;
    }
    const FileIdentity identity = FileIdentity::Of(info);
    Cache& cache = TheCache();
    if (cache.tree && cache.path == m_path && cache.identity == identity) {
        result.status = LoadStatus::Loaded;
        result.tree = cache.tree;
        return result;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > RegistryFormat::kMaxFileBytes) {
        result.status = LoadStatus::Damaged;
        result.error = QLatin1String("larger than 1 MiB");
        return result;
    }
    const QByteArray bytes = file.read(RegistryFormat::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.status = LoadStatus::Unreadable;
        return result;
    }
    std::optional<RegistryTree> tree = RegistryFormat::Read(bytes, result.error);
    if (!tree) {
        result.status = LoadStatus::Damaged;
        return result;
    }
    result.status = LoadStatus::Loaded;
    result.tree = std::make_shared<const RegistryTree>(std::move(*tree));
    cache = Cache{m_path, identity, result.tree};
    return result;
}

void RegistryFile::SetAside(const QString& reason)
{
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QLatin1String("yyyyMMdd-HHmmss"));
    QString aside = m_path + QLatin1String(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = m_path + QLatin1String(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    const bool renamed = std::rename(Local(m_path).c_str(), Local(aside).c_str()) == 0;
    std::fprintf(stderr, "warning: settings file %s is damaged (%s); %s%s\n", Local(m_path).c_str(),
                 reason.toLocal8Bit().constData(),
                 renamed ? "it was kept as " : "it could not be set aside",
                 renamed ? Local(aside).c_str() : "");
}

std::shared_ptr<const RegistryTree> RegistryFile::Snapshot()
{
    Loaded loaded = Load();
    if (loaded.status != LoadStatus::Damaged)
        return loaded.tree;
    // Set the damaged file aside under the lock, so a writer that is replacing it right now is
    // not disturbed; when the lock cannot be had, the defaults serve this time.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QLockFile lock(m_path + QLatin1String(".lock"));
    if (!lock.tryLock(kLockTimeoutMs))
        return EmptyTree();
    return SetAsideUnderLock();
}

std::shared_ptr<const RegistryTree> RegistryFile::SetAsideUnderLock()
{
    Loaded again = Load();
    if (again.status == LoadStatus::Damaged)
        SetAside(again.error);
    return again.tree;
}

bool RegistryFile::Update(const std::function<bool(RegistryTree&)>& change)
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QLockFile lock(m_path + QLatin1String(".lock"));
    if (!lock.tryLock(kLockTimeoutMs))
        return false;
    Loaded loaded = Load();
    if (loaded.status == LoadStatus::Unreadable)
        return false;
    if (loaded.status == LoadStatus::Damaged)
        SetAside(loaded.error);
    RegistryTree tree = *loaded.tree;
    if (!change(tree))
        return false;
    const QByteArray bytes = RegistryFormat::Write(tree);
    if (bytes.size() > RegistryFormat::kMaxFileBytes)
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    struct stat info
    {
    };
    if (stat(Local(m_path).c_str(), &info) == 0)
        TheCache() = Cache{m_path, FileIdentity::Of(info),
                           std::make_shared<const RegistryTree>(std::move(tree))};
    return true;
}
