#pragma once

#include <string>
#include <vector>

// Fields of one line of comma-separated text, quoted the RFC 4180 way: a field that holds the
// separator, a double quote or a line break is written between double quotes, with each quote
// inside doubled, so that it reads back as one field.
namespace CsvFields {

// The field as it goes into a line.
std::string Quote(const std::string& field, char separator);
// The fields quoted where needed and joined by the separator.
std::string Join(const std::vector<std::string>& fields, char separator);
// The fields of one line (without its line end), quotes removed. False, fields unspecified,
// when a quoted field is not closed or text follows its closing quote.
bool Split(const std::string& line, char separator, std::vector<std::string>& fields);

}  // namespace CsvFields
