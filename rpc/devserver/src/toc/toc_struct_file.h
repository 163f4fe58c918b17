// The TOC as a TocStruct file: the document element with the TOC's name and
// language, its variables and the nested items, as the TOC import reads it
// back and the publisher reads a main TOC.
#pragma once

#include "store/database.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace devserver {

// Writes the TOC's version in the languages row (its variables of that row).
void WriteTocStruct(std::ostream& out, CServerDatabase& database, std::int32_t tocId, std::int64_t version,
                    std::int32_t languageRow);

// The TOC's code from its variables Modelic, Issuer and Number of the
// languages row ("ZS-ZS001-00001"); empty unless all three are set.
std::string sTocCode(CServerDatabase& database, std::int32_t tocId, std::int32_t languageRow);

}  // namespace devserver
