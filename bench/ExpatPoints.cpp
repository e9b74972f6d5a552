// The reference for the GPX load benchmark (gpx_load_limit.sh): one thread tokenises a GPX file
// with expat and collects every track point's latitude, longitude, elevation and time into a
// vector, and nothing else. Built by the script, not by CMake.
//
// usage: ExpatPoints FILE
#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Point
{
    double lat = 0;
    double lon = 0;
    double ele = 0;
    long long time = 0;  // seconds of the day count, enough to make the work real
};

// Handed to the expat callbacks as user data; it carries the point being built from one callback
// to the next.
struct State
{
    std::vector<Point> points;
    Point point;
    bool inPoint = false;
    std::string text;
};

// Counts every month as 31 days, so the result orders valid dates but is no epoch time:
// 2024-05-01T08:00:00 gives 65066486400. 12LL forces 64-bit arithmetic, which that value needs.
// Fractions and the zone are ignored, and text without all six numbers gives 0.
long long Seconds(const std::string& text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
        return 0;
    return ((((y * 12LL + mo) * 31 + d) * 24 + h) * 60 + mi) * 60 + s;
}

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes)
{
    State& state = *static_cast<State*>(data);
    state.text.clear();
    if (std::strcmp(name, "trkpt") != 0)
        return;
    state.point = Point();
    state.inPoint = true;
    // Expat passes names and values alternately, ended by a null pointer.
    for (int i = 0; attributes[i]; i += 2) {
        if (std::strcmp(attributes[i], "lat") == 0)
            state.point.lat = std::strtod(attributes[i + 1], nullptr);
        else if (std::strcmp(attributes[i], "lon") == 0)
            state.point.lon = std::strtod(attributes[i + 1], nullptr);
    }
}

void XMLCALL End(void* data, const XML_Char* name)
{
    State& state = *static_cast<State*>(data);
    // Elements outside a track point are skipped, so a time in the file's header is not collected.
    if (!state.inPoint)
        return;
    if (std::strcmp(name, "ele") == 0) {
        state.point.ele = std::strtod(state.text.c_str(), nullptr);
    } else if (std::strcmp(name, "time") == 0) {
        state.point.time = Seconds(state.text);
    } else if (std::strcmp(name, "trkpt") == 0) {
        state.points.push_back(state.point);
        state.inPoint = false;
    }
    // Drops the text just used, so that it cannot run into the next element's value.
    state.text.clear();
}

void XMLCALL Text(void* data, const XML_Char* text, int length)
{
    State& state = *static_cast<State*>(data);
    // Expat may deliver one value in several pieces, and they are not null-terminated, hence the
    // append with a length.
    if (state.inPoint)
        state.text.append(text, static_cast<size_t>(length));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    State state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, Start, End);
    XML_SetCharacterDataHandler(parser, Text);
    static char block[1 << 16];
    for (;;) {
        const size_t read = std::fread(block, 1, sizeof block, file);
        // A short read marks the end. If the file size is an exact multiple of 65536, one more
        // read returns 0 bytes, and that empty final call lets expat finish the document.
        const bool last = read < sizeof block;
        if (XML_Parse(parser, block, static_cast<int>(read), last) == XML_STATUS_ERROR) {
            std::fprintf(stderr, "%s\n", XML_ErrorString(XML_GetErrorCode(parser)));
            return 1;
        }
        if (last)
            break;
    }
    XML_ParserFree(parser);
    std::fclose(file);
    std::printf("%zu points\n", state.points.size());
    return 0;
}
