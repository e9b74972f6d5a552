#pragma once

#include <string>

// What the document knows of one open file besides its tree: where it lives, in which format
// it was read, and whether it holds changes not yet saved.
class TrackFileAttr
{
public:
    enum Modified
    {
        UNCHANGED = 0,  // as loaded or last saved
        CHANGED = 1,
        NEVER_SAVED = 2  // made by the program
    };

    std::wstring GetPath() const { return path; }
    // The name and extension of the path.
    std::wstring GetFileName() const;

    std::wstring path;
    // The TrackFileType the file was read as; GPX (5) for a file made by the program.
    int fileType = 5;
    int modified = UNCHANGED;
    // Grows with every change of the file's tracks, so that a save written from a copy can
    // tell whether the file changed while it was written.
    unsigned changes = 0;
    // The file at path holds what the document does not keep (TrackInfo::KeptFileParts), so
    // that a save over it asks first; false once the document was saved.
    bool holdsMoreOnDisk = false;
    // Read from a file that ends before its document does: Save asks for a name, so that the
    // whole document it writes takes the cut file's place only when the user says so.
    bool cutOff = false;
};
