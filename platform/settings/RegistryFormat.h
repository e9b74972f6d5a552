#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/settings/RegistryTree.h"

// The file form of the settings store: one JSON document,
//   { "format": "Brenvolt settings", "version": 1,
//     "keys": { "<key path>": { "<value name>": { "string": "text" } | { "dword": 5 }
//                                              | { "binary": "<base64>" } } } }
// Every key is listed by its full path, so the document is never deeper than five levels.
namespace RegistryFormat {

// A file larger than this is not read; a write that would make it larger fails.
constexpr qint64 kMaxFileBytes = 1 << 20;
// Texts and binary data of one value.
constexpr int kMaxValueBytes = 64 * 1024;

QByteArray Write(const RegistryTree& tree);

// The tree of a file; nothing, with the reason in error, when the bytes are not a document of
// the form above or are larger than a file may be. A key or value that breaks the form or a
// limit costs only itself: it is left out and named in dropped ("key\\name", or the key for a
// whole key), and the rest is read.
std::optional<RegistryTree> Read(const QByteArray& bytes, QString& error, QStringList& dropped);

// True when the value fits the limits of a value in the file.
bool IsStorable(const RegistryValue& value);

}  // namespace RegistryFormat
