// Folivo's messages in German and English.
#include "library/message_table.h"

namespace {

const SStringTableRow kFolivoRows[] = {
#define ZERAN_MESSAGE(name, id, german, english) {id, german, english},
#include "folivo/message_ids.def"
#undef ZERAN_MESSAGE
};

}  // namespace

std::span<const SStringTableRow> FolivoMessageTable() { return kFolivoRows; }
