/*
 * Gives the process one locked entry point to the settings file, with a fallback to memory. A
 * public call that touches the store takes the mutex, then Snapshot or Update finds the path and
 * probes it once. While g_memory.tree is null, reads and changes go to a RegistryFile; once it is
 * set, both stay in memory. A change that fails on the file makes Update check access again, and
 * it may switch to memory at that point.
 */
#include "platform/settings/RegistryStore.h"

#include <cstdio>
#include <mutex>

#include "platform/settings/RegistryFile.h"
#include "platform/settings/RegistryFormat.h"
#include "platform/settings/StoreAccess.h"
#include "platform/settings/XdgDirs.h"

namespace RegistryStore {

namespace {

// Guards g_memory and the calls to RegistryFile, which is not thread-safe. The helpers in this
// namespace expect it to be held, and it is not recursive, so they must not call a public function
// that locks it.
std::mutex g_mutex;

QString Q(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

QString StorePath()
{
    const std::string path = FilePath();
    return path.empty() ? QString() : QString::fromLocal8Bit(path.c_str());
}

// A store that cannot write keeps the session's values in memory, from what the file held when
// that was found: said once on standard error and by GetWriteProblem.
struct MemoryStore
{
    QString path;  // probed for this path
    // Null while the store writes to its file; set, it is the switch that sends reads and changes
    // to memory.
    std::shared_ptr<const RegistryTree> tree;
    StoreAccess access;
};
MemoryStore g_memory;

void KeepInMemory(const QString& path, const StoreAccess& access)
{
    g_memory.access = access;
    g_memory.tree = RegistryFile(path).ReadAsItIs();
    std::fprintf(stderr, "warning: settings cannot be saved: %s %s; changes last until the end\n",
                 access.place.toLocal8Bit().constData(),
                 access.readOnly ? "is read-only" : access.reason.toLocal8Bit().constData());
}

// Once per path (tests change it): whether the store writes to its file.
void Probe(const QString& path)
{
    // Callers return early on an empty path, so the first real path never equals the initial empty
    // one. Once memory is in use for a path it stays in use, even if the file becomes writable
    // later.
    if (g_memory.path == path)
        return;
    // Replaces everything at once, so the tree kept for an earlier path cannot answer for the new
    // one.
    g_memory = MemoryStore{path, nullptr, StoreAccess()};
    const StoreAccess access = StoreAccess::Check(path);
    if (!access.writable)
        KeepInMemory(path, access);
}

std::shared_ptr<const RegistryTree> Snapshot()
{
    const QString path = StorePath();
    if (path.isEmpty())
        return std::make_shared<const RegistryTree>();
    Probe(path);
    return g_memory.tree ? g_memory.tree : RegistryFile(path).Snapshot();
}

bool UpdateInMemory(const std::function<bool(RegistryTree&)>& change)
{
    // Works on a copy, so a change that returns false leaves the values as they were, and a
    // snapshot already handed out does not alter.
    RegistryTree tree = *g_memory.tree;
    if (!change(tree))
        return false;
    g_memory.tree = std::make_shared<const RegistryTree>(std::move(tree));
    return true;
}

// The change may run twice, first on the file's tree and then on the one in memory, so it must not
// depend on running once.
bool Update(const std::function<bool(RegistryTree&)>& change)
{
    const QString path = StorePath();
    if (path.isEmpty())
        return false;
    Probe(path);
    if (g_memory.tree)
        return UpdateInMemory(change);
    if (RegistryFile(path).Update(change))
        return true;
    // The folder or the file may have become read-only since the start.
    const StoreAccess access = StoreAccess::Check(path);
    // The file can be written, so the failure has another cause, such as a change that returned
    // false for a missing key. Moving to memory here would cut the process off from its file for
    // no reason.
    if (access.writable)
        return false;
    KeepInMemory(path, access);
    return UpdateInMemory(change);
}

}  // namespace

// Takes no lock, and must not: StorePath calls it while the mutex is held.
std::string FilePath()
{
    const std::string config = XdgDirs::ConfigHome();
    return config.empty() ? config : config + "/Tarnuvell/Brenvolt.conf";
}

bool CreateKey(const std::wstring& keyPath)
{
    const QString path = Q(keyPath);
    if (!RegistryTree::IsValidKeyPath(path))
        return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    // An existing key is answered from the snapshot, which spares the file a lock and a rewrite.
    if (Snapshot()->KeyExists(path))
        return true;
    return Update([&](RegistryTree& tree) { return tree.CreateKey(path); });
}

bool KeyExists(const std::wstring& keyPath)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return Snapshot()->KeyExists(Q(keyPath));
}

bool DeleteKey(const std::wstring& keyPath)
{
    const QString path = Q(keyPath);
    std::lock_guard<std::mutex> lock(g_mutex);
    return Update([&](RegistryTree& tree) { return tree.DeleteKey(path); });
}

std::optional<RegistryValue> ReadValue(const std::wstring& keyPath, const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return Snapshot()->ReadValue(Q(keyPath), Q(name));
}

bool WriteValue(const std::wstring& keyPath, const std::wstring& name, const RegistryValue& value)
{
    // Refused up front, because a text over the limit would be dropped as damaged when the file is
    // next read.
    if (!RegistryFormat::IsStorable(value))
        return false;
    const QString path = Q(keyPath);
    const QString valueName = Q(name);
    std::lock_guard<std::mutex> lock(g_mutex);
    return Update([&](RegistryTree& tree) { return tree.WriteValue(path, valueName, value); });
}

std::vector<DamageReport> TakeDamageReports()
{
    // The notes are shared by the whole process, and taking them removes them, so the same damage
    // is not reported twice.
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<DamageReport> reports;
    for (const RegistryFile::DamageNote& note : RegistryFile::TakeDamageNotes()) {
        DamageReport report{
            note.keptCopy.toStdWString(), note.reason.toStdWString(), {}, note.leftAsItWas};
        for (const QString& lost : note.lost)
            report.lost.push_back(lost.toStdWString());
        reports.push_back(report);
    }
    return reports;
}

std::optional<WriteProblem> GetWriteProblem()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const QString path = StorePath();
    if (path.isEmpty())
        return std::nullopt;
    // Probes here too, so the answer is right even before the first read or write.
    Probe(path);
    if (!g_memory.tree)
        return std::nullopt;
    return WriteProblem{
        g_memory.access.place.toStdWString(),
        g_memory.access.readOnly ? std::wstring() : g_memory.access.reason.toStdWString()};
}

}  // namespace RegistryStore
