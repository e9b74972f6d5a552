#pragma once

#include <string>
#include <vector>

class FileCommandsUiI;

// The Export command: the selected tracks of one file written as an NMEA log or a CSV table.
// Segments are written in the order the file shows them, valid points only; the document and
// the files' modified flags stay as they are. A file that cannot be written is reported
// through the ui ("The file could not be exported." with the reason) and an existing file of
// that name stays as it was. GUI thread only.

// The whole command: refuses a selection over several files (message 62730), asks for the
// path and format, then exports. True when a file was written.
bool ExportTracks(const std::vector<int>& fileIds, const std::vector<int>& selectedIds,
                  FileCommandsUiI& ui);
// Asks for the sentences first; false, nothing written, when the dialog is cancelled.
bool ExportNmea(const std::vector<int>& segmentIds, const std::wstring& path, FileCommandsUiI& ui);
// Thirteen columns under one header line, in the user's units.
bool ExportCsv(const std::vector<int>& segmentIds, const std::wstring& path, FileCommandsUiI& ui);

// The translated header of a point field (PointFieldsId) with " (unit)" of the user's measuring
// system for lengths, speeds and accelerations; empty for an unknown id.
std::wstring GetColumnHeader(int fieldId);
