// The progress relay of the layout workers and the warning of steps that
// are not built yet.
#include "library/messages.h"

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "library/globals.h"

// Item must point to a CPDFSource, as the cast from void* is unchecked; a null item leaves the
// file name empty. Index counts from zero and is shown from one: index 0 of 3 with a/b.htm writes
// the file message with 1, 3 and b.htm, then the progress text 1/3.
void CPDFMessage::Next(DWORD index, DWORD count, void* item) {
  if (!mpWriter) return;
  std::wstring file;
  if (item) {
    const std::string& path = static_cast<CPDFSource*>(item)->rsGetFile();
    std::size_t slash = path.find_last_of("/\\");
    file = sToWString(slash == std::string::npos ? path : path.substr(slash + 1));
  }
  const std::wstring number = std::to_wstring(index + 1);
  const std::wstring total = std::to_wstring(count);
  mpWriter->Write(MSG_FILE, folivo_msg::kWritingPDFFile, number.c_str(), total.c_str(), file.c_str(), L"");
  const std::wstring progress = number + L"/" + total;
  mpWriter->Write(MSG_POOL_PROGRESS, folivo_msg::kProgressText, progress.c_str(), L"", L"", L"");
}

DWORD CPDFMessage::Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
                         const wchar_t* p4) {
  // Without a writer the message is dropped and the caller gets 0.
  return mpWriter ? mpWriter->Write(type, id, p1, p2, p3, p4) : 0;
}

CPDFMessage& CPDFMessage::rCGetInst() { return rSGetFolivoGlobals().mCMessage; }
