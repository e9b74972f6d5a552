/*
 * Turns a settings tree into an indented JSON document and back. Writing gives a value an object
 * with a single member, whose name tells the type. Reading checks size, syntax and header first,
 * and a failure there ends it with an error; after that ReadKey takes one key at a time and passes
 * its values through ValueFromJson to the reader for their type. From then on a bad key or value
 * is only added to the dropped list, and the tree is built from the rest.
 */
#include "platform/settings/RegistryFormat.h"

#include <cmath>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace RegistryFormat {

namespace {

// Read compares both constants with the file's header, so changing either one makes it refuse the
// files written before. The error text in Read spells out the version and has to change with
// kVersion.
const char* const kFormatName = "Brenvolt settings";
const int kVersion = 1;

QJsonObject ValueToJson(const RegistryValue& value)
{
    QJsonObject json;
    switch (value.type) {
        case RegistryValue::Type::String:
            json.insert(QLatin1String("string"), QString::fromStdWString(value.text));
            break;
        case RegistryValue::Type::Dword:
            // JSON numbers are doubles here, and a double holds every 32-bit integer exactly, so
            // nothing is rounded.
            json.insert(QLatin1String("dword"), static_cast<double>(value.number));
            break;
        case RegistryValue::Type::Binary: {
            const QByteArray raw(reinterpret_cast<const char*>(value.bytes.data()),
                                 static_cast<qsizetype>(value.bytes.size()));
            json.insert(QLatin1String("binary"), QString::fromLatin1(raw.toBase64()));
            break;
        }
    }
    return json;
}

std::optional<RegistryValue> StringFromJson(const QJsonValue& json)
{
    // size() counts UTF-16 units of two bytes, so the limit is 65536 / 2 = 32768 units, without a
    // terminating null.
    if (!json.isString() || json.toString().size() > kMaxValueBytes / 2)
        return std::nullopt;
    return RegistryValue::MakeString(json.toString().toStdWString());
}

std::optional<RegistryValue> DwordFromJson(const QJsonValue& json)
{
    const double number = json.toDouble(-1);
    // The default of -1 fails the range test too. A fraction such as 5.5 is refused rather than
    // cut to 5, and the range test must come before the cast, which is undefined for a double that
    // does not fit.
    if (!json.isDouble() || number < 0 || number > 4294967295.0 || std::floor(number) != number)
        return std::nullopt;
    return RegistryValue::MakeDword(static_cast<std::uint32_t>(number));
}

std::optional<RegistryValue> BinaryFromJson(const QJsonValue& json)
{
    // Bounds the text before it is decoded. 65536 bytes encode to 87384 characters with padding,
    // and the limit works out as 87381 + 4 = 87385, so a value of full size passes.
    if (!json.isString() || json.toString().size() > kMaxValueBytes * 4 / 3 + 4)
        return std::nullopt;
    // Without this option Qt skips characters that are not base64, and a damaged value would come
    // back as different bytes instead of being dropped.
    const auto decoded = QByteArray::fromBase64Encoding(json.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray& raw = *decoded;
    return RegistryValue::MakeBinary(std::vector<unsigned char>(raw.begin(), raw.end()));
}

std::optional<RegistryValue> ValueFromJson(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    // Exactly one member is required, so a value with two types is refused, and begin() below is
    // never taken from an empty object.
    if (!json.isObject() || object.size() != 1)
        return std::nullopt;
    const QString type = object.begin().key();
    if (type == QLatin1String("string"))
        return StringFromJson(object.begin().value());
    if (type == QLatin1String("dword"))
        return DwordFromJson(object.begin().value());
    if (type == QLatin1String("binary"))
        return BinaryFromJson(object.begin().value());
    return std::nullopt;
}

// Reads the key's good values into the tree; what is bad goes to dropped.
void ReadKey(const QString& path, const QJsonValue& json, RegistryTree& tree, QStringList& dropped)
{
    // The type is tested first, so an entry that is not an object creates no key. CreateKey also
    // makes missing ancestors, so a subkey may be listed before its parent. Paths are cut to 300
    // characters in the dropped list only.
    if (!json.isObject() || !tree.CreateKey(path)) {
        dropped << path.left(300);
        return;
    }
    const QJsonObject values = json.toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::optional<RegistryValue> value = ValueFromJson(it.value());
        if (!value || !tree.WriteValue(path, it.key(), *value))
            dropped << path.left(300) + QLatin1Char('\\') + it.key().left(300);
    }
}

}  // namespace

// Applies the limit for texts in the same unit as StringFromJson: the text is converted first,
// because a character outside the basic plane is one wchar_t on Linux but two UTF-16 units.
bool IsStorable(const RegistryValue& value)
{
    switch (value.type) {
        case RegistryValue::Type::String:
            return QString::fromStdWString(value.text).size() <= kMaxValueBytes / 2;
        case RegistryValue::Type::Dword:
            return true;
        case RegistryValue::Type::Binary:
            return value.bytes.size() <= static_cast<size_t>(kMaxValueBytes);
    }
    return false;
}

QByteArray Write(const RegistryTree& tree)
{
    QJsonObject keys;
    for (const auto& [folded, key] : tree.Keys()) {
        QJsonObject values;
        for (const auto& [foldedName, named] : key.values)
            values.insert(named.name, ValueToJson(named.value));
        // Uses the spelling kept in the key, not the folded map key. A key without values is
        // written as an empty object, so it still exists after the next read.
        keys.insert(key.path, values);
    }
    QJsonObject root;
    root.insert(QLatin1String("format"), QLatin1String(kFormatName));
    root.insert(QLatin1String("version"), kVersion);
    root.insert(QLatin1String("keys"), keys);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<RegistryTree> Read(const QByteArray& bytes, QString& error, QStringList& dropped)
{
    // Tested before parsing, so an oversized file costs no parse. Exactly 1048576 bytes is still
    // accepted.
    if (bytes.size() > kMaxFileBytes) {
        error = QLatin1String("file too large");
        return std::nullopt;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = parseError.errorString() + QLatin1String(" at offset ") +
                QString::number(parseError.offset);
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QLatin1String("format")).toString() != kFormatName ||
        root.value(QLatin1String("version")).toInt(-1) != kVersion ||
        !root.value(QLatin1String("keys")).isObject()) {
        error = QLatin1String("not a settings file of version 1");
        return std::nullopt;
    }
    RegistryTree tree;
    const QJsonObject keys = root.value(QLatin1String("keys")).toObject();
    // Paths that differ only in case are separate members in JSON but one key in the tree: their
    // values merge, and for the same value name the one visited later wins.
    for (auto it = keys.begin(); it != keys.end(); ++it)
        ReadKey(it.key(), it.value(), tree, dropped);
    return tree;
}

}  // namespace RegistryFormat
