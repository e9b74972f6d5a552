// Whole-file load and save of a ByteArray.
#include <climits>

#include "core/AtomicFileSave.h"
#include "core/ByteArray.h"
#include "core/Dir.h"
#include "core/FileName.h"
#include "core/InputFile.h"
#include "core/LocalPath.h"

int ByteArray::LoadFromFile(const std::wstring& path)
{
    InputFile file(LocalPath::FromWide(path));
    if (!file.IsOpen() || file.GetSize() > INT_MAX)
        return -1;
    if (file.GetSize() == 0) {
        Deallocate();
        return 0;
    }
    const int length = static_cast<int>(file.GetSize());
    Allocate(length);
    if (file.Read(m_storage.get(), static_cast<size_t>(length)) != length) {
        // A short read must not pass the rest of the block off as data.
        Deallocate();
        return 0;
    }
    return length;
}

int ByteArray::SaveToFile(const std::wstring& path) const
{
    if (!Dir::CreatePath(FileName(path).GetPath()))
        return -1;
    AtomicFileSave save(path);
    if (!save.Begin())
        return -1;
    if (!save.WriteTemp(Addr(), static_cast<size_t>(m_size)))
        return -2;
    return save.Commit() ? m_size : -2;
}
