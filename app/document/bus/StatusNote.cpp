/*
 * Holds the latest note and a running count in one function-local static; a reader compares
 * counts, not texts, to notice a repeated note.
 */
#include "app/document/bus/StatusNote.h"

namespace StatusNote {
namespace {

struct Latest
{
    std::wstring text;
    unsigned count = 0;
};

Latest& Note()
{
    static Latest latest;
    return latest;
}

}  // namespace

void Show(const std::wstring& text)
{
    Note().text = text;
    ++Note().count;
}

const std::wstring& GetText()
{
    return Note().text;
}

unsigned GetCount()
{
    return Note().count;
}

}  // namespace StatusNote
