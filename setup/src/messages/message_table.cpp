// The installer's messages in German and English, the language pair of the
// module string tables.
#include "messages/message_table.h"

namespace {
const SStringTableRow gaSetupMessages[] = {
#define ZERAN_MESSAGE(name, id, german, english) {id, german, english},
#include "messages/message_ids.def"
#undef ZERAN_MESSAGE
};
}  // namespace

std::span<const SStringTableRow> SetupMessageTable() { return gaSetupMessages; }
