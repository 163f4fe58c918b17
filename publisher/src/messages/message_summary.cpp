// The run summary and the messages of XML parse errors.
#include <string>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/unreadable.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "xml/document.h"

// The processed counts come first, then the message totals from WriteSummaryErr, all within one
// block that is closed before MSG_FINISHED.
void CMessage::WriteSummary(DWORD tocs, DWORD modules, DWORD graphics, DWORD supplements, DWORD attachments) {
  // Goes off before the first Write, because the totals further down are themselves written as
  // warnings, errors and the like.
  moCounting = false;
  Write(MSG_SUMMARY, pressel_msg::kSummary);
  Write(MSG_BLOCK, MsgId{0});
  Write(MSG_INFO, pressel_msg::kProcessedTOCs, std::to_wstring(tocs));
  Write(MSG_INFO, pressel_msg::kProcessedDataModules, std::to_wstring(modules));
  Write(MSG_INFO, pressel_msg::kProcessedGraphicsMultimedia, std::to_wstring(graphics));
  // 0xFFFFFFFF leaves the line out, while 0 still gives a line with 0; the same holds for the
  // attachments.
  if (supplements != 0xFFFFFFFFu) Write(MSG_INFO, pressel_msg::kProcessedDocumentationSupplements, std::to_wstring(supplements));
  if (attachments != 0xFFFFFFFFu) Write(MSG_INFO, pressel_msg::kAttachments, std::to_wstring(attachments));
  Write(MSG_INFO, pressel_msg::kSummaryRule);
  // With true it adds its lines to the block open here instead of opening and finishing one of its
  // own.
  WriteSummaryErr(true);
  Write(MSG_BLOCK_END, MsgId{0});
  Write(MSG_FINISHED, MsgId{0});
}

void CMessage::WriteSummaryErr(bool inSummary) {
  if (!inSummary) {
    moCounting = false;
    Write(MSG_SUMMARY, pressel_msg::kSummary);
    Write(MSG_BLOCK, MsgId{0});
  }
  if (muCorrections != 0) Write(MSG_CORRECTION, pressel_msg::kCorrections, std::to_wstring(muCorrections));
  // Warnings and errors get a line even at zero, then as MSG_INFO; the other totals appear only
  // when nonzero. 3 warnings and 0 errors give a MSG_WARN line with 3 and a MSG_INFO line with 0.
  Write(muWarnings != 0 ? MSG_WARN : MSG_INFO, pressel_msg::kWarnings, std::to_wstring(muWarnings));
  Write(muErrors != 0 ? MSG_ERROR : MSG_INFO, pressel_msg::kErrors, std::to_wstring(muErrors));
  if (muMajors != 0) Write(MSG_MAJOR, pressel_msg::kCriticalErrors, std::to_wstring(muMajors));
  if (muCriticals != 0) Write(MSG_CRITICAL, pressel_msg::kAbortErrors, std::to_wstring(muCriticals));
  if (!inSummary) {
    Write(MSG_BLOCK_END, MsgId{0});
    Write(MSG_FINISHED, MsgId{0});
  }
}

// The leading :: picks the free function; without it this member would call itself without end.
void CMessage::XMLThrowParserErrorW(const CXmlDocument& doc) { ::XMLThrowParserErrorW(doc); }

void CMessage::XMLThrowParserErrorW(const CXmlDocument& doc, const std::wstring& file) {
  if (!doc) return;
  if (doc.vGetAllErrors().size() > 1) {
    XMLThrowParserErrorMulti(doc, file);
    return;
  }
  const SXmlParseError& error = doc.parseError();
  const std::wstring source = pressel::sPrintableSource(error.sSrcText);
  std::wstring line = std::to_wstring(error.iLine);
  CMessage& hub = rCGetMsgInst();
  if (!file.empty()) hub.Write(MSG_CRITICAL, fundel_msg::kParserErrorSourceFileLine, error.sReason, source, file, line);
  hub.Write(MSG_CRITICAL, fundel_msg::kParserErrorSourceLine, error.sReason, source, line);
}

// Writes each error as a major and closes with one critical carrying the count: 3 errors give
// three majors, each followed by a kEmptyText line, then the critical with 3.
void CMessage::XMLThrowParserErrorMulti(const CXmlDocument& doc, const std::wstring& file) {
  const std::vector<SXmlParseError>& errors = doc.vGetAllErrors();
  // An empty list writes nothing, not even the closing critical.
  if (errors.empty()) return;
  CMessage& hub = rCGetMsgInst();
  for (const SXmlParseError& error : errors) {
    const std::wstring source = pressel::sPrintableSource(error.sSrcText);
    std::wstring line = std::to_wstring(error.iLine);
    if (!file.empty())
      hub.Write(MSG_MAJOR, fundel_msg::kParserErrorSourceFileLine, error.sReason, source, file, line);
    else
      hub.Write(MSG_MAJOR, fundel_msg::kParserErrorSourceLine, error.sReason, source, line);
    hub.Write(MSG_MAJOR, fundel_msg::kEmptyText);
  }
  hub.Write(MSG_CRITICAL, fundel_msg::kParserErrorSFile, std::to_wstring(errors.size()), file);
}
