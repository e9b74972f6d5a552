/*
 * Builds the captions of Save and Save As from the selection: a single file is named, several get
 * a general wording, and none gets the plain command. Save captions end with a tab and the
 * shortcut, Save As captions do not.
 */
#include "app/document/files/FileMenuTexts.h"

#include "app/document/files/FileResources.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "commonui/Translator.h"
#include "core/FileName.h"

namespace FileMenuTexts {

namespace {

const size_t LONG_NAME = 30;
const size_t SHORT_HEAD = 12;
const size_t SHORT_TAIL = 15;

std::wstring WithShortcut(const std::wstring& text)
{
    return text + L"\t" + Translator::LoadStr(FileStringId::SAVE_SHORTCUT);
}

// A file the tree does not know gives an empty path.
std::wstring FilePath(int fileId)
{
    const auto attr = TrackTreeHolder::Instance().GetFileAttr(fileId);
    return attr ? attr->path : std::wstring();
}

}  // namespace

std::wstring ShortName(const std::wstring& path)
{
    const std::wstring name = FileName(path).GetFileName();
    if (name.size() <= LONG_NAME)
        return name;
    // The result has 12 + 3 + 15 = 30 characters, the longest length left uncut; a name of 40
    // loses 13 from its middle.
    return name.substr(0, SHORT_HEAD) + L"..." + name.substr(name.size() - SHORT_TAIL);
}

std::wstring SaveText(const std::vector<int>& files)
{
    if (files.size() == 1)
        return WithShortcut(
            Translator::Format(FileStringId::SAVE_FILE, ShortName(FilePath(files[0]))));
    if (files.size() > 1)
        return WithShortcut(Translator::LoadStr(FileStringId::SAVE_SELECTED));
    return WithShortcut(Translator::LoadStr(FileStringId::SAVE));
}

std::wstring SaveAsText(const std::vector<int>& selected, const std::vector<int>& files)
{
    // selected[0] is read once there is one file, so selected must not be empty then.
    if (files.size() == 1 && selected[0] == files[0])
        return Translator::Format(FileStringId::SAVE_FILE_AS, ShortName(FilePath(files[0])));
    // A single selected part of the file is named by its own node, unshortened.
    if (files.size() == 1 && selected.size() == 1)
        return Translator::Format(
            FileStringId::SAVE_FILE_AS,
            TrackTreeHolder::Instance().GetReader()->GetNode(selected[0]).name);
    if (!files.empty())
        return Translator::LoadStr(FileStringId::SAVE_SELECTED_AS);
    return Translator::LoadStr(FileStringId::SAVE_AS);
}

}  // namespace FileMenuTexts
