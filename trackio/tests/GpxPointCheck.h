#pragma once

#include <random>
#include <string>

class GpxPointReader;

// A "trkpt" text read both ways the stream parser may read it: straight from the text and as a
// TinyXML element. Shared by the tests and the point fuzz target.
namespace GpxPointCheck {

// The reader of a document whose root binds the usual Garmin prefixes and "ns3" to the
// track point extension.
const GpxPointReader& Reader();

// How the two readings differ; empty when they agree or when the text reader leaves the text
// to TinyXML (readAsText false then). A text the text reader takes must parse as an element
// to exactly its end and give the same point, accepted or not.
std::string Compare(const GpxPointReader& reader, const std::string& text, bool& readAsText);

// A point text with what real and odd files hold: attributes in any order and quoting, numbers
// well and badly formed, missing and repeated children, white space, comments, CDATA,
// entities, extensions under several prefixes.
std::string Generate(std::mt19937& random);

// How the stream parser's scan of the text (XmlScanner::Element with those limits) differs from
// the general scan alone, on the whole text and on texts cut short as by the end of a read
// block (every cut of a short text, a few dozen of a long one); empty when they agree.
std::string CompareScans(const std::string& text, size_t maxDepth, size_t maxNodes);

}  // namespace GpxPointCheck
