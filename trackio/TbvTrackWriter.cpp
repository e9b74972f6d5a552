#include "trackio/TbvTrackWriter.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/String.h"
#include "core/TimeConv.h"
#include "trackbase/TrackData.h"
#include "core/AtomicFileSave.h"

namespace {

// Degrees as whole degrees x 100 + minutes, with four decimals, zero-padded to width.
std::string DegreesMinutes(double degrees, size_t width)
{
    const double value = std::fabs(degrees);
    const double whole = std::floor(value);
    std::string text = String::FtoaA(whole * 100 + (value - whole) * 60, 4);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

// Truncated toward zero and kept in the int range.
std::string WholeMetres(double metres)
{
    if (!(metres == metres))
        return "0";
    const double limit = std::numeric_limits<int>::max();
    return String::ItoaA(static_cast<int>(std::max(-limit, std::min(limit, metres))), 10);
}

bool WriteAll(std::FILE* file, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

}  // namespace

std::string TbvTrackWriter::FormatPoint(const TrackPoint& point)
{
    const bool valid = point.IsValid() && point.GetPosFixType() != FIX_NONE;
    std::string line = "$PMGNTRK,";
    line += DegreesMinutes(point.position.y, 9) + (point.position.y < 0 ? ",S," : ",N,");
    line += DegreesMinutes(point.position.x, 10) + (point.position.x < 0 ? ",W," : ",E,");
    line += WholeMetres(point.position.z) + ",M,";
    line += TimeConv::ToNmeaTimeStr(point.time.GetTime(), TimeConv::MillisecondsAlways);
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
    if (save.Begin())
        file = std::fopen(String::WideToUtf8(save.GetTempPath()).c_str(), "wb");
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
    if (std::fclose(file) != 0 || !written)
        save.Fail(L"Cannot write \"" + path + L"\": the disk may be full.");
    if (!save.Commit()) {
        m_errorDesc = save.GetErrorText();
        return SS_FAILED;
    }
    return SS_OK;
}
