#pragma once

#include <functional>
#include <string>
#include <vector>

#include <boost/function.hpp>

class PreparedFile;
class TrackDataSetI;
class TrackTreeReaderI;

// What the tree commands ask of the file commands (TracksFileUI): a file they made entering the
// document, tracks merged into a new file, a file saved or renamed on disk. GUI thread only.
class DocumentFilesI
{
public:
    // Told the new file's id, or -1 when the merge built none.
    typedef std::function<void(int)> Created;
    // Told, on the GUI thread, whether what was asked for is done.
    typedef boost::function<void(bool)> Done;

    virtual ~DocumentFilesI() = default;
    // The new file node's id, or -1. Type 0 (TFT_UNKNOWN) marks a file made in the program.
    // Prepared, when given, holds parts made ahead for the file's segments.
    virtual int AddFileToTree(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                              const std::wstring& path, int type, const PreparedFile* prepared) = 0;
    // Merges the tracks into a new file named after their time span: large ones on the
    // background work, where Esc drops the merge with nothing added, small ones at once. The
    // file enters at the tick after, as a loaded one does, and created hears of it. False,
    // nothing started, while other work is busy.
    virtual bool CreateFileFromTracks(const std::vector<int>& ids, Created created) = 0;
    // Asks for a name unless the file is a GPX file with a folder, not cut off, and inPlace is
    // set, then saves it. False when the name was not given or the save was refused; done
    // hears whether it was written.
    virtual bool SaveFile(int fileId, bool inPlace, Done done) = 0;
    // Renames the file on disk, or only in the document while it was never saved; false,
    // with the reason shown, when the name is not allowed or the rename failed.
    virtual bool RenameFile(const std::wstring& newName, int fileId) = 0;
};
