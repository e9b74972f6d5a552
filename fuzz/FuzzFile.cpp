/*
 * Keeps one input file in a fresh private folder and rewrites it for each input. The constructor
 * fixes the paths, Write fills the file, and the destructor unlinks it before the folder, because
 * rmdir removes only empty folders.
 */
#include "fuzz/FuzzFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/LocalPath.h"

namespace {

std::string TempRoot()
{
    struct stat info;
    if (::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset.
    return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

FuzzFile::FuzzFile(const std::string& extension)
{
    std::string pattern = TempRoot() + "/brv-fuzz-XXXXXX";
    // mkdtemp replaces the six X in place, so the folder's name is known only after this call.
    if (!::mkdtemp(&pattern[0])) {
        std::perror("mkdtemp");
        std::abort();
    }
    m_folder = pattern;
    m_path = m_folder + "/input." + extension;
    m_widePath = LocalPath::ToWide(m_path);
}

FuzzFile::~FuzzFile()
{
    ::unlink(m_path.c_str());
    ::rmdir(m_folder.c_str());
}

void FuzzFile::Write(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(m_path.c_str(), "wb");
    // fclose is checked too, since buffered bytes may fail only when flushed.
    if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(m_path.c_str());
        std::abort();
    }
}
