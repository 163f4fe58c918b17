// The sample project's publication instructions: a data dispatch note, which
// the document lists publish their marked files with, and a structure export
// of a table of contents.
#pragma once

#include <cstdint>

#include "store/database.h"

namespace devserver {

void FillSamplePublications(CServerDatabase& database, std::int64_t project);

}  // namespace devserver
