// The client's own messages in German and English: the main program's
// string table, which answers every id outside the libraries' ranges.
#include "message_table.h"

namespace {

const SStringTableRow kRows[] = {
#define ZERAN_MESSAGE(name, id, german, english) {id, german, english},
#include "quillon/base/message_ids.def"
#undef ZERAN_MESSAGE
};

}  // namespace

std::span<const SStringTableRow> QuillonMessageTable() { return kRows; }
