// The installer's message ids by name. Each name, its number and its German
// and English texts are one entry of messages/message_ids.def, from which the
// installer's message table is built as well.
#pragma once

#include "fundel/message_id.h"

namespace msg {
#define ZERAN_MESSAGE(name, id, german, english) inline constexpr MsgId name{id};
#include "messages/message_ids.def"
#undef ZERAN_MESSAGE
}  // namespace msg
