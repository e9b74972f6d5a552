#pragma once

#include <string>

// The file-name rules of the file dialogs, free of widgets. A filter is a display name and a
// pattern list with ";" between the patterns ("*.gpx;*.xml").
namespace FileDialogNames {

// The extension that a filter gives saved names: the first pattern without its "*." ("gpx"
// for "*.gpx;*.xml"); empty unless the list starts with "*.", and for "*.*" or "*.".
std::wstring FilterExtension(const std::wstring& patterns);

// The name with the extension (without dot) put on. Replace mode drops the name's extension
// first; append mode adds one unless the name already ends in exactly ".<extension>" (a name
// ending in ".GPX" gets ".gpx" after it). Unchanged when the name or the extension is empty,
// or when the name holds a double quotation mark.
std::wstring AddExtension(const std::wstring& name, const std::wstring& extension, bool replace);

// The name with each of / \ : * ? " < > | replaced by "_", so that it is portable.
std::wstring ReplaceForbiddenChars(const std::wstring& name);

// The name typed in double quotation marks without them: "\"a b.gpx\"" gives "a b.gpx".
std::wstring Unquote(const std::wstring& name);

// The filter as the dialog shows it: "GPS eXchange (*.gpx *.xml)".
std::wstring DialogFilter(const std::wstring& displayName, const std::wstring& patterns);

}  // namespace FileDialogNames
