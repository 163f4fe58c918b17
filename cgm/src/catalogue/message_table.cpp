// Metafold's messages in German and English.
#include "catalogue/message_table.h"

namespace {

const SStringTableRow kMetafoldRows[] = {
#define ZERAN_MESSAGE(name, id, german, english) {id, german, english},
#include "metafold/message_ids.def"
#undef ZERAN_MESSAGE
};

}  // namespace

std::span<const SStringTableRow> MetafoldMessageTable() { return kMetafoldRows; }
