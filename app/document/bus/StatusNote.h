#pragma once

#include <string>

// A one-line note for the status bar's message pane: what a command did, or why it did
// nothing ("Nothing to break at the first point of its segment."). The status bar shows the
// latest note once no long work holds the pane, until the next note or work takes its place.
// Notes are numbered, so that the same text posted twice shows twice. GUI thread only.
namespace StatusNote {

void Show(const std::wstring& text);
// The latest note; empty before the first.
const std::wstring& GetText();
// How many notes were posted so far.
unsigned GetCount();

}  // namespace StatusNote
