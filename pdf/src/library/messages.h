// The library's message range and the progress relay of the layout workers.
#pragma once

#include <string>

#include "fundel/message_writer.h"
#include "fundel/thread_pool.h"
#include "win/types.h"

constexpr DWORD guPdfMsgFirst = 38300;
constexpr DWORD guPdfRangeCount = 100;

class CPDFSource;

// Forwards messages to the writer of the current run and turns the worker
// pool's progress into two messages per source.
class CPDFMessage : public CThreadPoolNextListener, public IMessageWriter {
 public:
  explicit CPDFMessage(IMessageWriter* writer = nullptr) : mpWriter(writer) {}
  ~CPDFMessage() override = default;

  void SetWriter(IMessageWriter* writer) { mpWriter = writer; }
  IMessageWriter* pGetWriter() const { return mpWriter; }

  // item: a CPDFSource.
  void Next(DWORD index, DWORD count, void* item) override;
  DWORD Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
              const wchar_t* p4) override;

  // The library's one instance.
  static CPDFMessage& rCGetInst();

 private:
  IMessageWriter* mpWriter;
};

