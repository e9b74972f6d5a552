#pragma once

#include <cstdint>

// The editing state of a point: valid or filtered out (with the filter's reason), further mode
// bits set by the editing tools, and a penalty score kept by the filters; with them, the id of
// the elements the point's file gave it that the program keeps without reading
// (PointExtras), which lives here because it must travel with every copy of the point.
//
// All of it packs into the eight bytes a filter reason, a penalty and the mode bits always
// took, so that a point stays one cache line long: the reason in 20 bits (the filters' codes
// reach 1,000,099), the mode in 4, the penalty in 16 and the extras' id in 24.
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
    // Reasons above are stored as this, below 0 as 0.
    static constexpr int MAX_FILTER_REASON = (1 << 20) - 1;
    // The largest extras id; 0 is none.
    static constexpr uint32_t MAX_EXTRAS_ID = (1u << 24) - 1;

    TrackPointStatus() = default;

    bool IsValid() const { return (ModeBits() & MODE_INVALID) == 0; }
    // True when every bit of mode is set.
    bool IsInMode(Mode mode) const { return (ModeBits() & mode) == mode; }
    void SetMode(Mode mode, bool on);
    // Clears the invalid bit; the reason stays as it was.
    void SetValid();
    // Marks the point invalid for that reason.
    void SetFilterReason(int reason);
    int GetFilterReason() const { return static_cast<int>(m_bits & REASON_MASK); }
    void SetPenalty(unsigned short penalty);
    unsigned short GetPenalty() const
    {
        return static_cast<unsigned short>((m_bits >> PENALTY_SHIFT) & 0xFFFF);
    }
    // The point's kept elements (PointExtras::Find); 0 when it has none.
    uint32_t GetExtrasId() const { return static_cast<uint32_t>(m_bits >> EXTRAS_SHIFT); }
    // An id beyond MAX_EXTRAS_ID, which no pool gives, is stored as none.
    void SetExtrasId(uint32_t id);

private:
    static constexpr uint64_t REASON_MASK = MAX_FILTER_REASON;
    static constexpr int MODE_SHIFT = 20;
    static constexpr uint64_t MODE_MASK = 0x0F;
    static constexpr int PENALTY_SHIFT = 24;
    static constexpr int EXTRAS_SHIFT = 40;

    unsigned ModeBits() const { return static_cast<unsigned>((m_bits >> MODE_SHIFT) & MODE_MASK); }
    void SetField(uint64_t mask, int shift, uint64_t value)
    {
        m_bits = (m_bits & ~(mask << shift)) | ((value & mask) << shift);
    }

    uint64_t m_bits = 0;
};

static_assert(sizeof(TrackPointStatus) == 8, "the status packs into eight bytes");
