/*
 * Formats each point as a line and writes it to the temporary file of an AtomicFileSave, whose
 * Commit decides whether Save succeeds. A write error is passed to Fail first, so Commit's failure
 * branch supplies the error text for both cases.
 */
#include "trackio/TbvTrackWriter.h"

#include <cstdio>

#include "core/AtomicFileSave.h"
#include "core/LocalPath.h"
#include "core/TimeConv.h"
#include "gps/NmeaFieldText.h"
#include "trackbase/TrackData.h"

namespace {

bool WriteAll(std::FILE* file, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

}  // namespace

std::string TbvTrackWriter::FormatPoint(const TrackPoint& point)
{
    // A filtered point written because of writeInvalid gets status "V", which TbvTrackLoader reads
    // back as FIX_NONE.
    const bool valid = point.IsValid() && point.GetPosFixType() != FIX_NONE;
    std::string line = "$PMGNTRK,";
    line += NmeaCoordinateText(point.position.y, 9) + (point.position.y < 0 ? ",S," : ",N,");
    line += NmeaCoordinateText(point.position.x, 10) + (point.position.x < 0 ? ",W," : ",E,");
    // An empty field, as the reader takes it, for a point without elevation.
    line += (point.HasElevation() ? NmeaWholeMetres(point.position.z) : std::string()) + ",M,";
    line += TimeConv::ToNmeaTimeStr(point.time.GetTime(), TimeConv::MillisecondsAlways);
    // The second comma leaves the value list empty and keeps the date at the index where the
    // reader looks for it.
    line += valid ? ",A,," : ",V,,";
    line += TimeConv::ToNmeaDateStr(point.time) + "*";
    return line;
}

TbvTrackWriter::SaveStatus TbvTrackWriter::Save(const TrackData& data, const std::wstring& path,
                                                bool writeInvalid)
{
    m_errorDesc.clear();
    AtomicFileSave save(path);
    std::FILE* file = nullptr;
    // Binary mode keeps the "\r\n" as written; text mode on Windows would add another "\r".
    if (save.Begin())
        file = std::fopen(LocalPath::FromWide(save.GetTempPath()).c_str(), "wb");
    if (!file) {
        m_errorDesc =
            save.GetErrorText().empty() ? L"Cannot create \"" + path + L"\"." : save.GetErrorText();
        return SS_FAILED;
    }
    bool written = true;
    for (const TrackPoint& point : data.points) {
        if (!writeInvalid && !point.IsValid())
            continue;
        written = WriteAll(file, FormatPoint(point) + "\r\n");
        if (!written)
            break;
    }
    // fclose stands first so that the file is closed even after a failed write, and before Commit.
    // Its result counts because buffered data may reach the disk only here.
    if (std::fclose(file) != 0 || !written)
        save.Fail(L"Cannot write \"" + path + L"\": the disk may be full.");
    if (!save.Commit()) {
        m_errorDesc = save.GetErrorText();
        return SS_FAILED;
    }
    return SS_OK;
}
