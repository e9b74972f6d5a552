#pragma once

#include <cstring>
#include <string>
#include <string_view>

// Elements of a file that the program reads but neither shows nor edits, kept as XML text to be
// written back as they were read. Each has a rank: its place among its parent's children in the
// file format's order, which only the format's reader and writer interpret. All elements of one
// parent share one string, so that a point's or a track's kept elements cost one allocation.
class KeptElements
{
public:
    static constexpr unsigned MAX_RANK = 255;

    // Appends an element: its whole XML text, escaped, from start tag to end tag. A text holding
    // a NUL byte (which no XML text holds) is cut there.
    void Add(unsigned rank, std::string_view xml);
    bool IsEmpty() const { return m_text.empty(); }
    bool Has(unsigned rank) const;
    // Calls visit(unsigned rank, std::string_view xml) for every element of a rank from first to
    // last, in the order they were added.
    template <class Visit>
    void ForEach(unsigned first, unsigned last, Visit visit) const;
    // Gives back the room that growing left unused.
    void ShrinkToFit() { m_text.shrink_to_fit(); }

    friend bool operator==(const KeptElements& a, const KeptElements& b)
    {
        return a.m_text == b.m_text;
    }
    friend bool operator!=(const KeptElements& a, const KeptElements& b) { return !(a == b); }

private:
    // Each element as its rank in one byte, its text and a NUL.
    std::string m_text;
};

template <class Visit>
void KeptElements::ForEach(unsigned first, unsigned last, Visit visit) const
{
    const char* p = m_text.data();
    const char* end = p + m_text.size();
    while (p < end) {
        const unsigned rank = static_cast<unsigned char>(*p++);
        const size_t length = std::strlen(p);
        if (rank >= first && rank <= last)
            visit(rank, std::string_view(p, length));
        p += length + 1;
    }
}
