/*
 * Keeps the choice of sentences twice: as a working state per entry, which GetMessageSet combines
 * into bits for the writer, and as a stored option, read in the constructor and written only by
 * Store.
 */
#include "app/document/export/ExportNmeaSettings.h"

#include "trackio/NmeaTrackWriter.h"

namespace {

// Entries refer to these rows instead of copying them, so the table has to outlive them.
const ExportNmeaSettings::Sentence SENTENCES[] = {
    {NmeaTrackWriter::MSG_RMC, 2151, L"GPRMC", L"RMC", true},
    {NmeaTrackWriter::MSG_GGA, 2152, L"GPGGA", L"GGA", true},
    {NmeaTrackWriter::MSG_GLL, 2153, L"GPGLL", L"GLL", false},
    {NmeaTrackWriter::MSG_GSA, 2154, L"GPGSA", L"GSA", false},
    {NmeaTrackWriter::MSG_ZDA, 2155, L"GPZDA", L"ZDA", false},
};

}  // namespace

ExportNmeaSettings::ExportNmeaSettings() : TnvOptionsBase(L"Settings\\ExportNmea")
{
    for (const Sentence& sentence : SENTENCES) {
        Entry& entry = m_entries.emplace_back(sentence);
        entry.option.Init(GetTnvOptionSectI(), sentence.valueName);
        entry.state = entry.option.Get() ? 1 : 0;
    }
}

// With only RMC and GGA checked the result is MSG_RMC | MSG_GGA; with nothing checked it is 0.
int ExportNmeaSettings::GetMessageSet() const
{
    int messages = 0;
    for (const Entry& entry : m_entries) {
        if (entry.state == 1)
            messages |= entry.row.messageBit;
    }
    return messages;
}

void ExportNmeaSettings::Store()
{
    for (Entry& entry : m_entries)
        entry.option.Set(entry.state == 1);
}
