/*
 * Computes MD5 and SHA-256 digests through Qt, and turns text into hexadecimal and back by XOR
 * with a fixed key. Whole strings go through Digest, while files are fed block by block to a
 * Sha256Stream. ToHash and FromHash are no digests: they undo each other, and text written with
 * one key can be read back only with that same key.
 */
#include "core/TnvHash.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <vector>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "core/String.h"

namespace {

// The key is the characters themselves, not the bytes their digits would spell.
const char kKey[] = "5e0a91c47b3d28f6e1a07c95d4b2368f";
// Leaves out the terminating zero; counting it would make the key repeat every 33 bytes instead of
// 32.
const size_t kKeyLength = sizeof(kKey) - 1;
const char kDigits[] = "0123456789abcdef";
const size_t kFileBlock = 1 << 16;

std::string Digest(const std::string& data, QCryptographicHash::Algorithm algorithm)
{
    // fromRawData does not copy, so data has to stay alive until the hash is computed, as it does
    // here.
    QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())), algorithm);
    return digest.toHex().toStdString();
}

}  // namespace

namespace TnvHash {

std::string Md5(const std::string& data)
{
    return Digest(data, QCryptographicHash::Md5);
}

std::string Sha256(const std::string& data)
{
    return Digest(data, QCryptographicHash::Sha256);
}

std::string Sha256File(const std::wstring& path, long long* bytes)
{
    InputFile file(LocalPath::FromWide(path));
    if (!file.IsOpen())
        return std::string();
    Sha256Stream hash;
    std::vector<char> block(kFileBlock);
    long long total = 0;
    for (;;) {
        const long long got = file.Read(block.data(), block.size());
        // A read error discards the partial digest and leaves bytes untouched. An empty file is no
        // error and yields the digest of no bytes.
        if (got < 0)
            return std::string();
        if (got == 0)
            break;
        hash.Add(block.data(), static_cast<size_t>(got));
        total += got;
    }
    if (bytes)
        *bytes = total;
    return hash.Hex();
}

Sha256Stream::Sha256Stream()
    : m_hash(std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256))
{}

// Defined here because unique_ptr needs the complete QCryptographicHash to delete it, and the
// header only declares that class.
Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::Add(const char* bytes, std::size_t count)
{
    m_hash->addData(QByteArrayView(bytes, static_cast<qsizetype>(count)));
}

std::string Sha256Stream::Hex() const
{
    return m_hash->result().toHex().toStdString();
}

std::string ToHash(const std::string& text)
{
    std::string hex;
    hex.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        // "A" (0x41) in first place meets "5" (0x35) and gives 0x74, written "74". The unsigned
        // type keeps the shifted value within 0 to 15, the range of kDigits.
        unsigned char byte = static_cast<unsigned char>(text[i] ^ kKey[i % kKeyLength]);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::string FromHash(const std::string& hex)
{
    std::string text;
    text.reserve(hex.size() / 2);
    // Testing the second digit's index drops a lone last digit and copes with empty input without
    // subtracting from an unsigned size.
    for (size_t pair = 0; 2 * pair + 1 < hex.size(); ++pair) {
        int high = String::HexDigitValue(hex[2 * pair]);
        int low = String::HexDigitValue(hex[2 * pair + 1]);
        // What was decoded before the bad pair is still returned, so a caller cannot tell a
        // cut-off text from a whole one.
        if (high < 0 || low < 0)
            break;
        text += static_cast<char>((high << 4 | low) ^ kKey[pair % kKeyLength]);
    }
    return text;
}

}  // namespace TnvHash
