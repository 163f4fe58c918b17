// The library's message texts.
#include <span>

#include "win/module.h"

namespace {

const SStringTableRow kTessalyRows[] = {
#define ZERAN_MESSAGE(name, id, german, english) {id, german, english},
#include "tessaly/message_ids.def"
#undef ZERAN_MESSAGE
};

}  // namespace

std::span<const SStringTableRow> TessalyMessageTable() { return kTessalyRows; }
