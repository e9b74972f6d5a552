/*
 * Turns a port text into an unopened serial link: it cuts the text at commas, checks the port
 * number and fills the settings from the parts present.
 */
#include "gps/GpsLinkFactory.h"

#include <cwctype>
#include <vector>

#include "core/String.h"
#include "gps/GpsLinkSerial.h"

namespace {

// Unlike String::Split, keeps empty parts, so "COM5,38400,,E,2" still has five.
std::vector<std::wstring> SplitAtCommas(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(L',', start);
        // For the last part comma is npos, and the huge count makes substr take the rest.
        std::wstring part = text.substr(start, comma - start);
        String::Trim(part);
        parts.push_back(part);
        if (comma == std::wstring::npos)
            return parts;
        start = comma + 1;
    }
}

int ParityOf(const std::wstring& part)
{
    switch (part.empty() ? L' ' : std::towupper(part[0])) {
        case L'E':
            return SerialPortSettings::EVEN;
        case L'O':
            return SerialPortSettings::ODD;
        default:
            return SerialPortSettings::NO_PARITY;
    }
}

}  // namespace

GpsLink* GpsLinkFactory::Create(const std::wstring& text)
{
    // Holds at least one part even for an empty text, so parts[0] exists.
    const std::vector<std::wstring> parts = SplitAtCommas(text);
    std::wstring port = parts[0];
    if (port.compare(0, 3, L"COM") == 0)
        port.erase(0, 3);
    if (port.empty() || !String::AllDigits(port))
        return nullptr;

    SerialPortSettings settings;
    // With three or four parts only the rate is taken: "3,9600,7,E" leaves the other settings at
    // their defaults.
    if (parts.size() >= 2)
        settings.baudRate = String::Atoi(parts[1]);
    if (parts.size() >= 5) {
        settings.dataBits = String::Atoi(parts[2]);
        settings.parity = ParityOf(parts[3]);
        settings.stopBits =
            String::Atoi(parts[4]) == 2 ? SerialPortSettings::TWO : SerialPortSettings::ONE;
    }
    return new GpsLinkSerial(String::Atoi(port), settings);
}
