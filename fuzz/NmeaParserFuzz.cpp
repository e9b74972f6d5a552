// The NMEA sentence parser with every handler, fed one character at a time as from a serial
// port, and the same text fed as one buffer: both must publish the same number of epochs.
#include <cstdlib>
#include <memory>
#include <vector>

#include "gps/NmeaHandlers.h"
#include "gps/NmeaParser.h"

namespace {

std::vector<std::unique_ptr<NmeaHandler>> MakeHandlers()
{
    std::vector<std::unique_ptr<NmeaHandler>> handlers;
    handlers.push_back(std::make_unique<NmeaRMC>());
    handlers.push_back(std::make_unique<NmeaGGA>());
    handlers.push_back(std::make_unique<NmeaGLL>());
    handlers.push_back(std::make_unique<NmeaGSA>());
    handlers.push_back(std::make_unique<NmeaGSV>());
    handlers.push_back(std::make_unique<NmeaVTG>());
    handlers.push_back(std::make_unique<NmeaZDA>());
    handlers.push_back(std::make_unique<NmeaPTNL>());
    return handlers;
}

NmeaParser MakeParser(const std::vector<std::unique_ptr<NmeaHandler>>& handlers)
{
    NmeaParser parser;
    for (const auto& handler : handlers)
        parser.RegisterHandler(handler.get());
    return parser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<std::unique_ptr<NmeaHandler>> handlers = MakeHandlers();
    const char* text = reinterpret_cast<const char*>(data);

    NmeaParser byByte = MakeParser(handlers);
    int byteEpochs = 0;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] != '\0' && byByte.Parse(text[i]))
            ++byteEpochs;
    }

    NmeaParser byBuffer = MakeParser(handlers);
    int bufferEpochs = 0;
    int position = 0;
    while (position < static_cast<int>(size)) {
        const int before = position;
        if (byBuffer.Parse(text, static_cast<int>(size), position))
            ++bufferEpochs;
        if (position <= before)
            std::abort();  // the parser must always make progress
    }
    if (byteEpochs != bufferEpochs)
        std::abort();
    return 0;
}
