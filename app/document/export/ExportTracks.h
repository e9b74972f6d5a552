#pragma once

#include <string>
#include <vector>

class ExportUiI;

// The Export command: the selected tracks of one file written as an NMEA log or a CSV table.
// Segments are written in the order the file shows them, valid points only; the document and
// the files' modified flags stay as they are. A file that cannot be written is reported
// through the ui ("The file could not be exported." with the reason) and an existing file of
// that name stays as it was. An export that would write no point is refused with a message
// before any file is touched. GUI thread only.

// The whole command: refuses a selection over several files (ExportStringId::SINGLE_FILE) or without a
// valid point, asks for the path and format, then exports. True when a file was written.
bool ExportTracks(const std::vector<int>& fileIds, const std::vector<int>& selectedIds,
                  ExportUiI& ui);
// Asks for the sentences first; false, nothing written, when the dialog is cancelled or no
// valid point has a time. Points without a time are left out, and a message says how many,
// and how many share a time with the point before (readers merge those).
bool ExportNmea(const std::vector<int>& segmentIds, const std::wstring& path, ExportUiI& ui);
// Thirteen columns under one header line, in the user's units.
bool ExportCsv(const std::vector<int>& segmentIds, const std::wstring& path, ExportUiI& ui);

// The valid points of the segments.
size_t CountValidPoints(const std::vector<int>& segmentIds);
// Shows the refusal of an export that would write no point (a string id); returns false.
bool RefuseExport(unsigned textId, ExportUiI& ui);

// The translated header of a point field (PointFieldsId) with " (unit)" of the user's measuring
// system for lengths, speeds and accelerations; empty for an unknown id.
std::wstring GetColumnHeader(int fieldId);
