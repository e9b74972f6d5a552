/*
 * Reads and writes whole files, answering with a plain true or false. Writing first looks at what
 * the path names: a regular or missing file goes through a temporary file and a commit, an
 * existing special file is opened and written directly, and a directory is refused.
 */
#include "external/tinyxmlhelper/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/AtomicFileSave.h"
#include "core/FileDescriptor.h"
#include "core/InputFile.h"
#include "core/LocalPath.h"

namespace FileBytes {

namespace {

bool WriteInPlace(const std::string& path, const std::string& bytes)
{
    // Without waiting: a pipe that nobody reads is refused at once.
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Close counts towards the result, since a write error may show up only there.
    return file.Get() >= 0 && WriteAll(file.Get(), bytes) && file.Close();
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes)
{
    InputFile file(path);
    if (!file.IsOpen())
        return false;
    std::string content;
    content.reserve(static_cast<size_t>(file.GetSize()));
    char buffer[65536];
    for (;;) {
        const long long n = file.Read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        content.append(buffer, static_cast<size_t>(n));
    }
    // Swapped in last, so a failed read leaves the caller's bytes as they were.
    bytes.swap(content);
    return true;
}

bool WriteReplacing(const std::string& path, const std::string& bytes)
{
    struct stat status;
    // stat follows symbolic links, so the type of the link's target decides.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return !S_ISDIR(status.st_mode) && WriteInPlace(path, bytes);
    AtomicFileSave save(LocalPath::ToWide(path));
    return save.Begin() && save.WriteTemp(bytes.data(), bytes.size()) && save.Commit();
}

}  // namespace FileBytes
