/*
 * Joins pieces until one ends in a line feed, then returns the trimmed line; an overlong line is
 * read to its end, counted and dropped.
 */
#include "trackio/TextLineReader.h"

bool TextLineReader::Next(std::string& line)
{
    std::string& piece = m_piece;
    for (;;) {
        line.clear();
        bool tooLong = false;
        bool ended = false;
        bool gotPiece = false;
        while (!ended && m_reader.ReadLine(piece)) {
            gotPiece = true;
            // A successful ReadLine gives at least one character, so back() is defined.
            ended = piece.back() == '\n';
            // The line end may take two characters beyond the limit.
            tooLong = tooLong || line.size() + piece.size() > MAX_LINE + 2;
            if (!tooLong)
                line += piece;
        }
        if (!gotPiece)
            return false;
        ++m_lineNumber;
        if (!tooLong) {
            TrackFileReader::TrimLineEnd(line);
            return true;
        }
    }
}
