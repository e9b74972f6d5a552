#pragma once

// The editing state of a point: valid or filtered out (with the filter's reason), further mode
// bits set by the editing tools, and a penalty score kept by the filters.
class TrackPointStatus
{
public:
    // Bits; a value may combine several.
    enum Mode : unsigned char
    {
        MODE_INVALID = 0x01,        // filtered out
        MODE_INSERTED = 0x04,       // added by the user
        MODE_TIME_ASSIGNED = 0x08,  // time given by the editor, not recorded
    };

    // The reason of a point that has no position fix.
    static constexpr int REASON_NO_FIX = 1;

    TrackPointStatus() = default;

    bool IsValid() const { return (m_mode & MODE_INVALID) == 0; }
    // True when every bit of mode is set.
    bool IsInMode(Mode mode) const { return (m_mode & mode) == mode; }
    void SetMode(Mode mode, bool on);
    // Clears the invalid bit; the reason stays as it was.
    void SetValid();
    // Marks the point invalid for that reason.
    void SetFilterReason(int reason);
    int GetFilterReason() const { return m_filterReason; }
    void SetPenalty(unsigned short penalty) { m_penalty = penalty; }
    unsigned short GetPenalty() const { return m_penalty; }

private:
    // Ordered by size so the record packs into eight bytes.
    int m_filterReason = 0;
    unsigned short m_penalty = 0;
    unsigned char m_mode = 0;
};
