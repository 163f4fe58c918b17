// The kinds of messages of a run and the sink they are written to: the
// publishing library's message hub implements the sink, the PDF library
// writes through it.
#pragma once

#include <cstdint>

#include "fundel/message_id.h"
#include "win/types.h"

enum eMessageType : std::int32_t {
  MSG_INFO = 0,
  MSG_DEBUG = 1,
  MSG_INIT = 2,
  MSG_CORRECTION = 3,
  MSG_WARN = 4,
  MSG_ERROR = 5,
  MSG_MAJOR = 6,
  MSG_CRITICAL = 7,
  MSG_STEP = 8,
  MSG_SUBSTEP = 9,
  MSG_FILE = 10,
  MSG_SUMMARY = 11,
  MSG_START = 12,
  MSG_BLOCK = 13,
  MSG_BLOCK_END = 14,
  MSG_DETAIL = 15,
  MSG_WARN_NOCOUNT = 16,
  MSG_POOL_PROGRESS = 17,
  MSG_FINISHED = 18,
};

// A sink of messages (the PDF library writes through it).
class IMessageWriter {
 public:
  virtual ~IMessageWriter() = default;
  virtual DWORD Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
                      const wchar_t* p4) = 0;
};
