// The CSN parts table of the module writer: a fixed head, two rows per ISN
// of a CSN and a fixed end, written to an open C stream. Values are written
// unchanged; write errors of the stream are not checked.
#pragma once

#include <cstdio>
#include <map>
#include <string>

using CsnValueMap = std::map<std::string, std::string>;

void WriteCsnTableHead(FILE* out);
void WriteCsnRows(FILE* out, const CsnValueMap& csn, const CsnValueMap& isn);
void WriteCsnTableEnd(FILE* out);
// The value under the key, else the value under "0", else the empty text.
const std::string& rsGetCsnValue(const CsnValueMap& values, const std::string& key);
