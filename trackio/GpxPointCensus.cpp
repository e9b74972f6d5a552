#include "trackio/GpxPointCensus.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "external/tinyxmlhelper/XmlDecoder.h"

namespace {

const size_t kBlockBytes = 1 << 20;
// The longest markup the counter looks at once: "<![CDATA[" and one byte after "<trkseg".
const size_t kLongestMark = 9;

bool EndsName(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// Counts block by block; markup cut by a block's end is carried into the next.
class Counter
{
public:
    explicit Counter(GpxPointCensus& census) : m_census(census) {}

    // The bytes from begin to end; at the last block, last is set. Returns how many it is done
    // with: the rest, markup the block's end may have cut, is carried into the next block.
    size_t Count(const char* begin, const char* end, bool last)
    {
        const char* p = begin;
        while (p < end) {
            if (!m_close.empty()) {
                const std::string_view rest(p, static_cast<size_t>(end - p));
                const size_t found = rest.find(m_close);
                if (found == std::string_view::npos) {
                    const size_t keep = last ? 0 : std::min(rest.size(), kLongestMark);
                    CountHiddenPoints(p, end - keep, end);
                    return static_cast<size_t>(end - begin) - keep;
                }
                CountHiddenPoints(p, p + found, end);
                p += found + m_close.size();
                m_close.clear();
                continue;
            }
            const char* open = static_cast<const char*>(std::memchr(p, '<', end - p));
            if (!open)
                return static_cast<size_t>(end - begin);
            if (!last && static_cast<size_t>(end - open) <= kLongestMark)
                return static_cast<size_t>(open - begin);
            p = Mark(open, end);
        }
        return static_cast<size_t>(end - begin);
    }

private:
    static bool IsPoint(const char* open, const char* end)
    {
        const size_t left = static_cast<size_t>(end - open);
        return left >= 6 && std::memcmp(open, "<trkpt", 6) == 0 && (left == 6 || EndsName(open[6]));
    }

    // The points that begin from begin to before in what looks like a comment or CDATA section:
    // they count in the total all the same. Whether the reader takes it for one depends on the
    // markup around it ("<!--" in an attribute value or a declaration opens none), and the total
    // must never fall below what it reads. The segments' counts, room given ahead, leave them out.
    void CountHiddenPoints(const char* begin, const char* before, const char* end)
    {
        for (const char* p = begin; p < before; ++p) {
            p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(before - p)));
            if (!p)
                return;
            if (IsPoint(p, end))
                ++m_census.total;
        }
    }

    // After the '<' at open.
    const char* Mark(const char* open, const char* end)
    {
        const size_t left = static_cast<size_t>(end - open);
        const auto is = [&](const char* text, size_t length) {
            return left >= length && std::memcmp(open, text, length) == 0;
        };
        if (IsPoint(open, end)) {
            ++m_census.total;
            if (!m_census.segments.empty())
                ++m_census.segments.back();
        } else if (is("<trkseg", 7) && (left == 7 || EndsName(open[7]))) {
            m_census.segments.push_back(0);
        } else if (is("<!--", 4)) {
            m_close = "-->";
            return open + 4;
        } else if (is("<![CDATA[", 9)) {
            m_close = "]]>";
            return open + 9;
        }
        return open + 1;
    }

    GpxPointCensus& m_census;
    std::string m_close;  // the end of the comment or section the count is in
};

// The bytes as the reader sees them: decoded into UTF-8 where the document names another
// encoding, so that markup written otherwise than in ASCII bytes (UTF-7, for one) counts too.
class DecodingCounter
{
public:
    explicit DecodingCounter(GpxPointCensus& census) : m_counter(census) {}

    // The next bytes of the document; at the last, last is set. False when they hold what is no
    // character of the document's encoding: the reader refuses the document there, and what
    // came before is counted.
    bool Feed(const char* bytes, size_t size, bool last)
    {
        if (!m_decoder)
            m_decoder = std::make_unique<XmlDecoder>(bytes, size);
        bool readable = true;
        if (m_decoder->Decodes())
            readable = m_decoder->Append(bytes, size, m_text) && (!last || m_decoder->Finish());
        else
            m_text.append(bytes, size);
        const bool end = last || !readable;
        m_text.erase(0, m_counter.Count(m_text.data(), m_text.data() + m_text.size(), end));
        return readable;
    }

private:
    Counter m_counter;
    std::unique_ptr<XmlDecoder> m_decoder;
    std::string m_text;  // decoded, and not yet counted
};

}  // namespace

GpxPointCensus GpxPointCensus::Take(const std::wstring& path, long long maxBytes,
                                    const std::function<bool()>& cancelled)
{
    GpxPointCensus census;
    InputFile input(LocalPath::FromWide(path));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(input.ReleaseStream(), &std::fclose);
    if (!file)
        return census;
    DecodingCounter counter(census);
    std::string block;
    long long left = maxBytes;
    while (left > 0) {
        if (cancelled && cancelled())
            return census;
        const size_t wanted = static_cast<size_t>(std::min<long long>(kBlockBytes, left));
        block.resize(wanted);
        const size_t got = std::fread(&block[0], 1, wanted, file.get());
        left -= static_cast<long long>(got);
        if (got == 0 && std::ferror(file.get()))
            return census;
        const bool last = got < wanted || left <= 0;
        if (!counter.Feed(block.data(), got, last) || last)
            break;
    }
    census.complete = true;
    return census;
}

GpxPointCensus GpxPointCensus::OfText(const std::string& text)
{
    GpxPointCensus census;
    DecodingCounter(census).Feed(text.data(), text.size(), true);
    census.complete = true;
    return census;
}
