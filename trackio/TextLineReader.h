#pragma once

#include <string>

#include "trackio/TrackFileReader.h"

// Whole lines of a text track file, for the loaders that parse one line at a time. The pieces
// of TrackFileReader are joined back into lines; a line longer than MAX_LINE characters is
// skipped whole, so neither its pieces nor its length can pass for records.
// Memory stays bounded by MAX_LINE whatever the file holds.
class TextLineReader
{
public:
    static constexpr size_t MAX_LINE = 4096;

    // 10 ready, 9 empty file, 7 cannot open or measure.
    TrackLoaderI::LoadStatus Open(const std::wstring& path) { return m_reader.Open(path); }

    // The next line without its line end; false at the end of the file or after a failed read.
    bool Next(std::string& line);

    // 1 for the first line; counts skipped lines too.
    long long GetLineNumber() const { return m_lineNumber; }
    bool HasError() const { return m_reader.HasError(); }

    bool ReportProgress(OperationProgressI& progress) { return m_reader.ReportProgress(progress); }
    void Finish(OperationProgressI& progress) { m_reader.Finish(progress); }

private:
    TrackFileReader m_reader;
    long long m_lineNumber = 0;
    std::string m_piece;  // kept, so a line costs no allocation once the buffer has grown
};
