// GPS link texts: any text gives a link or none, never a crash; a link's settings are those its
// text can name, and the text rebuilt from them makes the same link.
#include <cstdlib>
#include <memory>
#include <string>

#include "core/String.h"
#include "gps/GpsLinkFactory.h"
#include "gps/GpsLinkSerial.h"

namespace {

// Any value other than EVEN and ODD gives N, so the range check on parity must come before this
// call.
std::wstring ParityLetter(int parity)
{
    return parity == SerialPortSettings::EVEN  ? L"E"
           : parity == SerialPortSettings::ODD ? L"O"
                                               : L"N";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Null means the text names no link, which is a valid result.
    std::unique_ptr<GpsLink> link(GpsLinkFactory::Create(String::Utf8ToWide(bytes)));
    if (!link)
        return 0;
    const auto* serial = dynamic_cast<const GpsLinkSerial*>(link.get());
    // Whatever the factory makes must be a serial link that is still closed: creating it may not
    // open the port.
    if (!serial || serial->IsOpen() || serial->GetPortNumber() < 0)
        std::abort();
    const SerialPortSettings& s = serial->GetSettings();
    // The range test relies on NO_PARITY being the lowest parity value and EVEN the highest.
    if (s.parity < SerialPortSettings::NO_PARITY || s.parity > SerialPortSettings::EVEN ||
        (s.stopBits != SerialPortSettings::ONE && s.stopBits != SerialPortSettings::TWO) ||
        s.waitTimeout != 10000)
        std::abort();

    // Port 3 at 4800 baud with 8 data bits, no parity and one stop bit gives "3,4800,8,N,1".
    const std::wstring again = String::Itoa(serial->GetPortNumber(), 10) + L"," +
                               String::Itoa(s.baudRate, 10) + L"," + String::Itoa(s.dataBits, 10) +
                               L"," + ParityLetter(s.parity) + L"," +
                               (s.stopBits == SerialPortSettings::TWO ? L"2" : L"1");
    std::unique_ptr<GpsLink> rebuilt(GpsLinkFactory::Create(again));
    const auto* other = dynamic_cast<const GpsLinkSerial*>(rebuilt.get());
    // The cast of a null link is null as well, so this also catches a rebuilt text that the
    // factory refuses.
    if (!other || other->GetPortNumber() != serial->GetPortNumber() || !(other->GetSettings() == s))
        std::abort();
    return 0;
}
