#pragma once

#include <deque>

#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"

// The sentences an NMEA export writes, kept under "Settings\ExportNmea": one entry per sentence
// in the order of the dialog's check boxes, each with its stored option and the state of its
// check box (1 checked), read from the option when the group is made.
class ExportNmeaSettings : public TnvOptionsBase
{
public:
    struct Sentence
    {
        int messageBit;  // an NmeaTrackWriter::Message
        int controlId;
        const wchar_t* text;
        const wchar_t* valueName;
        bool byDefault;
    };

    struct Entry
    {
        explicit Entry(const Sentence& sentence) : row(sentence), option(sentence.byDefault) {}

        const Sentence& row;
        TnvOptionBool option;
        int state = 0;
    };

    ExportNmeaSettings();

    std::deque<Entry>& Entries() { return m_entries; }
    // The bits of the checked sentences.
    int GetMessageSet() const;
    // Each entry's state into its option.
    void Store();

private:
    std::deque<Entry> m_entries;
};
