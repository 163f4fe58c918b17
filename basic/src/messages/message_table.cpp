// Fundel's messages in German and English.
#include "message_table.h"

namespace {

const SStringTableRow kRows[] = {
#define ZERAN_MESSAGE(name, id, german, english) {id, german, english},
#include "fundel/message_ids.def"
#undef ZERAN_MESSAGE
};

}  // namespace

std::span<const SStringTableRow> FundelMessageTable() { return kRows; }
