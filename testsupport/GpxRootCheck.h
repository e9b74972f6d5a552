#pragma once

#include <string>
#include <vector>

// The attributes that the GPX 1.1 schema allows on the root element of a document are
// namespace declarations (xmlns, xmlns:*), xsi:schemaLocation, version and creator; anything
// else (targetNamespace, elementFormDefault) makes the file fail a schema check in other
// programs. Returns the names of the other attributes of the first "gpx" start tag of the
// text, in document order, or "(no gpx start tag)".
std::vector<std::string> RootAttributesBeyondGpx11(const std::string& document);
