/*
 * Derives, completes and tidies file names for the file dialogs by plain string rules, without
 * touching the disk. FilterExtension yields an extension without its dot, which is the form
 * AddExtension expects.
 */
#include "commonui/FileDialogNames.h"

#include <algorithm>

#include "core/FileName.h"

namespace FileDialogNames {

std::wstring FilterExtension(const std::wstring& patterns)
{
    if (patterns.compare(0, 2, L"*.") != 0)
        return std::wstring();
    // Without a ";" find gives npos and substr takes the whole text.
    const std::wstring first = patterns.substr(0, patterns.find(L';'));
    if (first.size() < 3 || first == L"*.*")
        return std::wstring();
    return first.substr(2);
}

std::wstring AddExtension(const std::wstring& name, const std::wstring& extension, bool replace)
{
    if (name.empty() || extension.empty() || name.find(L'"') != std::wstring::npos)
        return name;
    const FileName::NameParts parts = FileName(name).GetNameParts();
    const std::wstring dotted = L"." + extension;
    if (replace)
        return parts.drive + parts.folder + parts.name + dotted;
    // The comparison is case-sensitive: "a.GPX" with "gpx" becomes "a.GPX.gpx" in append mode and
    // "a.gpx" in replace mode.
    return parts.extension == dotted ? name : name + dotted;
}

std::wstring ReplaceForbiddenChars(const std::wstring& name)
{
    static const std::wstring kForbidden = L"/\\:*?\"<>|";
    std::wstring result = name;
    std::replace_if(
        result.begin(), result.end(),
        [](wchar_t c) { return kForbidden.find(c) != std::wstring::npos; }, L'_');
    return result;
}

std::wstring Unquote(const std::wstring& name)
{
    // The second quotation mark must be the last character, so a list such as "a" "b" keeps its
    // marks.
    if (name.size() >= 2 && name.front() == L'"' && name.find(L'"', 1) == name.size() - 1)
        return name.substr(1, name.size() - 2);
    return name;
}

std::wstring DialogFilter(const std::wstring& displayName, const std::wstring& patterns)
{
    std::wstring shown = patterns;
    std::replace(shown.begin(), shown.end(), L';', L' ');
    return displayName + L" (" + shown + L")";
}

}  // namespace FileDialogNames
