// The sample project's publication instructions: a data dispatch note, which
// the document lists publish their marked files with, and a structure export
// of a table of contents; and the S1000D project's viewer publication
// "Viewer and print edition" (PublishIETD), whose run gives the print edition
// (PDF) when the user asks for it.
#pragma once

#include <cstdint>

#include "store/database.h"

namespace devserver {

void FillSamplePublications(CServerDatabase& database, std::int64_t project);
void FillS1000DSamplePublications(CServerDatabase& database, std::int64_t project);

}  // namespace devserver
