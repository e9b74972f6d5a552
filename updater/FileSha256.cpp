/*
 * Hashes a file in 64 KiB pieces through one reused buffer, so memory use does not grow with the
 * file.
 */
#include "updater/FileSha256.h"

#include <QCryptographicHash>
#include <vector>

#include "core/InputFile.h"
#include "core/LocalPath.h"

std::string FileSha256(const std::wstring& path)
{
    InputFile file(LocalPath::FromWide(path));
    if (!file.IsOpen())
        return std::string();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const long long got = file.Read(buffer.data(), buffer.size());
        if (got < 0)
            return std::string();
        // Zero marks the end, so an empty file still gets a digest of 64 digits.
        if (got == 0)
            break;
        hash.addData(QByteArrayView(buffer.data(), static_cast<qsizetype>(got)));
    }
    return hash.result().toHex().toStdString();
}
