#include "platform/settings/RegistryStore.h"

#include <mutex>

#include "platform/settings/RegistryFile.h"
#include "platform/settings/RegistryFormat.h"
#include "platform/settings/XdgDirs.h"

namespace RegistryStore {

namespace {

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

std::shared_ptr<const RegistryTree> Snapshot()
{
    const QString path = StorePath();
    if (path.isEmpty())
        return std::make_shared<const RegistryTree>();
    return RegistryFile(path).Snapshot();
}

bool Update(const std::function<bool(RegistryTree&)>& change)
{
    const QString path = StorePath();
    return !path.isEmpty() && RegistryFile(path).Update(change);
}

}  // namespace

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
    if (!RegistryFormat::IsStorable(value))
        return false;
    const QString path = Q(keyPath);
    const QString valueName = Q(name);
    std::lock_guard<std::mutex> lock(g_mutex);
    return Update([&](RegistryTree& tree) { return tree.WriteValue(path, valueName, value); });
}

std::vector<DamageReport> TakeDamageReports()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<DamageReport> reports;
    for (const RegistryFile::DamageNote& note : RegistryFile::TakeDamageNotes()) {
        DamageReport report{note.keptCopy.toStdWString(), note.reason.toStdWString(), {}};
        for (const QString& lost : note.lost)
            report.lost.push_back(lost.toStdWString());
        reports.push_back(report);
    }
    return reports;
}

}  // namespace RegistryStore
