#pragma once

#include <cstddef>
#include <string>

// Replaces a file only once its new content is safely on disk, so that a failed or cancelled
// save never destroys the previous file. The writer writes into a temporary file beside the
// target (same folder, so the final rename stays on one file system).
//
// The temporary file is ".NAME.saving-PID-N.tmp" beside the file NAME. A save killed while
// writing leaves it behind; the next save of the same file removes those of processes that no
// longer run.
//
// Life: Begin checks the target and creates the empty temporary file; the caller writes it
// completely through GetTempPath and closes it; Commit syncs it to disk and renames it over
// the target. Destruction without a successful Commit removes the temporary file. Every
// failure keeps a text for the user in GetErrorText.
//
// A target that is a symbolic link is followed (through any chain of links) to the file it
// leads to: that file is replaced, the temporary file is made beside it, and the link stays a
// link. A link that leads to no file is refused and nothing is written.
class AtomicFileSave
{
public:
    explicit AtomicFileSave(const std::wstring& target);
    ~AtomicFileSave();
    AtomicFileSave(const AtomicFileSave&) = delete;
    AtomicFileSave& operator=(const AtomicFileSave&) = delete;

    // False when the folder is missing, the target is a folder or read-only or a link that leads
    // nowhere, or the temporary file cannot be created.
    bool Begin();
    const std::wstring& GetTempPath() const { return m_tempPath; }
    // False when the temporary file cannot be synced or renamed; the target is then untouched.
    bool Commit();
    // Writes the whole content into the temporary file in one go, for callers that hold it in
    // memory; a failure is recorded as by Fail.
    bool WriteTemp(const void* data, size_t size);
    // Records a failure of the caller's writing, so that the temporary file is dropped.
    void Fail(const std::wstring& text);

    const std::wstring& GetErrorText() const { return m_errorText; }

private:
    bool SetError(const std::wstring& what, int error);
    bool FollowLink();
    bool CheckTarget();

    std::wstring m_target;
    std::wstring m_file;  // the file to replace: the target, or the file a link leads to
    std::wstring m_tempPath;
    std::wstring m_errorText;
    unsigned m_mode = 0;  // permission bits given to the new file
    bool m_committed = false;
};
