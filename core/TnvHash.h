#pragma once

#include <string>

// Digests and a reversible scrambling of short texts, both written as lower-case hexadecimal.
namespace TnvHash {

// The MD5 digest (RFC 1321) of the bytes, as 32 lower-case hexadecimal characters.
std::string Md5(const std::string& data);
// Each byte XOR a key character (byte i with key character i mod 32), as two hex digits.
std::string ToHash(const std::string& text);
// The reverse of ToHash; digits of either case. Decoding stops at a pair that is not
// hexadecimal, and a lone last digit is ignored.
std::string FromHash(const std::string& hex);

}  // namespace TnvHash
