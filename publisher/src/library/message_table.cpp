// German and English texts of the publishing library. "\t" in a text is a tab.
#include "library/message_table.h"

namespace {
const SStringTableRow kPresselRows[] = {
#define ZERAN_MESSAGE(name, id, german, english) {id, german, english},
#include "pressel/message_ids.def"
#undef ZERAN_MESSAGE
};
}  // namespace

std::span<const SStringTableRow> PresselMessageTable() { return kPresselRows; }
