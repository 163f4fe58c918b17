// The text scanner behind CPDFHelper::oGetMetadata, on bytes in memory.
#pragma once

#include <map>
#include <string>

// The entries of the dictionary whose scan starts after position start;
// first occurrences win.
void FolivoScanDictionary(const std::string& data, std::size_t start, std::map<std::string, std::string>& entries);
// The map of the information dictionary, empty when there is none (or the
// file is encrypted).
std::map<std::string, std::string> FolivoInfoDictionary(const std::string& data);
// A "D:YYYYMMDDHHmmSS..." value as an OLE date; 0 for anything else.
double dFolivoPdfDate(const std::string& value);
