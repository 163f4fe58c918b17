// Fenestra's messages in German and English.
#include "message_table.h"

namespace {

const SStringTableRow kFenestraRows[] = {
#define ZERAN_MESSAGE(name, id, german, english) {id, german, english},
#include "fenestra/message_ids.def"
#undef ZERAN_MESSAGE
};

}  // namespace

std::span<const SStringTableRow> FenestraMessageTable() { return kFenestraRows; }
