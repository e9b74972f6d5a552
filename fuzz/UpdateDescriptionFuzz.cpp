// The updater's description reader: whatever the bytes, a loaded description names only
// installers with a path, and the program it would start lies in a folder.
#include <cstdlib>

#include <QByteArray>

#include "updater/UpdateDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    UpdateDescription description(L"/updater/", bytes);
    if (!description.IsLoaded()) {
        if (!description.GetInstallers().empty() || !description.GetTargetPath().empty())
            std::abort();
        return 0;
    }
    for (const auto& installer : description.GetInstallers()) {
        if (installer->GetPath().empty())
            std::abort();
    }
    if (description.GetTargetFolder().empty())
        std::abort();
    return 0;
}
