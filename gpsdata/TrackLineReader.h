#pragma once

#include <string>
#include <vector>

#include "core/InputFile.h"

// The lines of a text track file, read as bytes, for the readers of "$PMGNTRK", RMC and
// OziExplorer files. A line comes without its line end (LF or CR LF). Lines are read while the
// position is below the size the file had when it was opened; the end of the file or a read
// error ends them too, so a file that shrinks or fails meanwhile cannot keep a reader going.
// A line longer than MAX_LINE characters is no record: it is reported as TOO_LONG, without its
// text, and memory stays bounded whatever the file holds.
class TrackLineReader
{
public:
    static const size_t MAX_LINE = 99;

    enum Result
    {
        LINE,
        TOO_LONG,
        END
    };

    explicit TrackLineReader(const std::wstring& path);

    // A regular file was opened.
    bool IsOpen() const { return m_file.IsOpen(); }
    long long GetSize() const { return m_file.GetSize(); }

    Result Next(std::string& line);

private:
    bool Fill();

    InputFile m_file;
    std::vector<char> m_buffer;
    size_t m_begin = 0;
    size_t m_end = 0;
    long long m_position = 0;  // bytes handed out as lines
    bool m_ended = false;      // end of file or read error
};
