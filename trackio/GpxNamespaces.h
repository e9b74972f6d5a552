#pragma once

#include <string>
#include <utility>
#include <vector>

// The namespaces of the GPX documents the writer makes.
namespace GpxNamespaces {

extern const char* const GPX_10_URI;
extern const char* const GPX_11_URI;
extern const char* const GPX_11_SCHEMA;

// The prefixes the writer binds on its root, with their URIs, in the order written: the XML
// Schema instance, the program's own extensions and Garmin's two.
const std::vector<std::pair<std::string, std::string>>& Written();

// The URI the writer binds the prefix to; empty for a prefix it does not bind.
std::string WrittenUri(const std::string& prefix);

}  // namespace GpxNamespaces
