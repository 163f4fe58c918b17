// The run summary and the messages of XML parse errors.
#include <string>

#include "fundel/exception.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/unreadable.h"
#include "pressel/messages.h"
#include "xml/document.h"

void CMessage::WriteSummary(DWORD tocs, DWORD modules, DWORD graphics, DWORD supplements, DWORD attachments) {
  moCounting = false;
  Write(MSG_SUMMARY, 36084);
  Write(MSG_BLOCK, 0);
  Write(MSG_INFO, 36282, std::to_wstring(tocs));
  Write(MSG_INFO, 36280, std::to_wstring(modules));
  Write(MSG_INFO, 36281, std::to_wstring(graphics));
  if (supplements != 0xFFFFFFFFu) Write(MSG_INFO, 36673, std::to_wstring(supplements));
  if (attachments != 0xFFFFFFFFu) Write(MSG_INFO, 36674, std::to_wstring(attachments));
  Write(MSG_INFO, 39035, std::wstring(51, L'-'));
  WriteSummaryErr(true);
  Write(MSG_BLOCK_END, 0);
  Write(MSG_FINISHED, 0);
}

void CMessage::WriteSummaryErr(bool inSummary) {
  if (!inSummary) {
    moCounting = false;
    Write(MSG_SUMMARY, 36084);
    Write(MSG_BLOCK, 0);
  }
  if (muCorrections != 0) Write(MSG_CORRECTION, 36085, std::to_wstring(muCorrections));
  Write(muWarnings != 0 ? MSG_WARN : MSG_INFO, 36087, std::to_wstring(muWarnings));
  Write(muErrors != 0 ? MSG_ERROR : MSG_INFO, 36086, std::to_wstring(muErrors));
  if (muMajors != 0) Write(MSG_MAJOR, 36649, std::to_wstring(muMajors));
  if (muCriticals != 0) Write(MSG_CRITICAL, 36650, std::to_wstring(muCriticals));
  if (!inSummary) {
    Write(MSG_BLOCK_END, 0);
    Write(MSG_FINISHED, 0);
  }
}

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
  if (!file.empty()) hub.Write(MSG_CRITICAL, 39042, error.sReason, source, file, line);
  hub.Write(MSG_CRITICAL, 39031, error.sReason, source, line);
}

void CMessage::XMLThrowParserErrorMulti(const CXmlDocument& doc, const std::wstring& file) {
  const std::vector<SXmlParseError>& errors = doc.vGetAllErrors();
  if (errors.empty()) return;
  CMessage& hub = rCGetMsgInst();
  for (const SXmlParseError& error : errors) {
    const std::wstring source = pressel::sPrintableSource(error.sSrcText);
    std::wstring line = std::to_wstring(error.iLine);
    if (!file.empty())
      hub.Write(MSG_MAJOR, 39042, error.sReason, source, file, line);
    else
      hub.Write(MSG_MAJOR, 39031, error.sReason, source, line);
    hub.Write(MSG_MAJOR, 39054);
  }
  hub.Write(MSG_CRITICAL, 39045, std::to_wstring(errors.size()), file);
}
