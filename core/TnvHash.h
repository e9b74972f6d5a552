#pragma once

#include <cstddef>
#include <memory>
#include <string>

class QCryptographicHash;

// Digests and a reversible scrambling of short texts, both written as lower-case hexadecimal.
namespace TnvHash {

// The MD5 digest (RFC 1321) of the bytes, as 32 lower-case hexadecimal characters.
std::string Md5(const std::string& data);
// The SHA-256 digest (FIPS 180-4) of the bytes, as 64 lower-case hexadecimal characters.
std::string Sha256(const std::string& data);
// The SHA-256 digest of a regular file's content, read in blocks so that a large file costs
// little memory; bytes (when given) gets the number of bytes read. Empty when the file cannot
// be opened or read to its end.
std::string Sha256File(const std::wstring& path, long long* bytes = nullptr);
// The SHA-256 digest of bytes given piece by piece, for more than is worth holding at once.
class Sha256Stream
{
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;

    void Add(const char* bytes, std::size_t count);
    // The digest of the bytes added so far, as Sha256 gives it; more may be added after.
    std::string Hex() const;

private:
    std::unique_ptr<QCryptographicHash> m_hash;
};

// Each byte XOR a key character (byte i with key character i mod 32), as two hex digits.
std::string ToHash(const std::string& text);
// The reverse of ToHash; digits of either case. Decoding stops at a pair that is not
// hexadecimal, and a lone last digit is ignored.
std::string FromHash(const std::string& hex);

}  // namespace TnvHash
