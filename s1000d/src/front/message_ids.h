// The s1000d library's message ids by name. Each name, its number and its
// German and English texts are one entry of tessaly/message_ids.def, from which
// the library's message table is built as well.
#pragma once

#include "fundel/message_id.h"

namespace tessaly_msg {
#define ZERAN_MESSAGE(name, id, german, english) inline constexpr MsgId name{id};
#include "tessaly/message_ids.def"
#undef ZERAN_MESSAGE
}  // namespace tessaly_msg
