// The three kinds of link: the redirect of a query link to its id, and the
// resolution of a link id or a module link through the server.
#include "quillon/tools/link_resolution.h"

#include <algorithm>
#include <cctype>

#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/query_records.h"
#include "quillon/tools/link_replies.h"
#include "rpcmain/free_value.h"

std::atomic<int> giHtmlPrvwID{-1};

void ResetHtmlPrvwID() { giHtmlPrvwID = -1; }
void SetHtmlPrvwID(int viewId) { giHtmlPrvwID = viewId; }

namespace {

constexpr int kFoundNothing = 0;
constexpr int kDeactivated = -1;
constexpr int kObsoleteView = -2;
constexpr int kNoRights = 6;
// How long the link thread waits for the main window to become active.
constexpr int kForegroundWaitMs = 5000;

// The target record's texts, freed when it goes.
struct SCalledTarget {
  SLinkTarget mRecord;
  SCalledTarget() { InitRpcLinkTarget(mRecord); }
  ~SCalledTarget() { RpcFreeValue(mRecord); }
  SCalledTarget(const SCalledTarget&) = delete;
  SCalledTarget& operator=(const SCalledTarget&) = delete;
};

std::wstring sText(const wchar_t* text) { return text ? text : L""; }

// Hands the target to the main frame, which shows it before this returns.
void ShowInClient(SZeranLinkTarget& target) {
  rGetZeranLinkFrame().BringToForeground(kForegroundWaitMs);
  ReportToFrame(kReportLinkRequest, &target);
}

void AppendSuccess(std::string& body, const SZeranLinkTarget* named) {
  body += "<ZeranLink>\r\n" + sScriptElement() + sOkElement(quillon_msg::kZeranLinkProcessed) + "\r\n";
  if (named && !named->msProjectName.empty())
    body += "<project>" + sLinkXmlText(sToString(named->msProjectName)) + "</project>\r\n";
  if (named && !named->msFileName.empty())
    body += "<file>" + sLinkXmlText(sToString(named->msFileName)) + "</file>\r\n";
  body += "</ZeranLink>";
}

SZeranLinkTarget TargetOf(bool document, int language, const SLinkTarget& record) {
  return SZeranLinkTarget{document, language, record.miFileId, record.miFolderId, record.miProjectId,
                          sText(record.mpwProjectName), sText(record.mpwFileName)};
}

bool oIsDocListNumber(const std::string& text) {
  return !text.empty() && text.size() <= 9 &&
         std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::string sMakeLinkId(const std::string& typeDoc, const std::string& lang, const std::string& docList) {
  return sEncodeText(typeDoc + "|" + lang + "|" + docList);
}

int iReplyRedirect(std::string& body, std::string& contentType, std::string& extraHeaders,
                   const std::string& location) {
  body.clear();
  contentType.clear();
  extraHeaders += "Location: " + location + "\r\n";
  return 301;
}

int iResolveLinkId(std::string& body, const std::string& id) {
  std::vector<std::string> parts;
  SplitString(parts, sDecodeText(id), '|');
  if (parts.size() != 3) return iReplyError(body, "Invalid File Identifier: " + id, 400);
  return iResolveLink(body, parts[0], parts[1], parts[2]);
}

int iResolveLink(std::string& body, const std::string& typeDoc, const std::string& lang,
                 const std::string& docList) {
  const bool document = typeDoc == "1";
  const int language = iGetLangID(lang.c_str());
  if (language == -1) return iReplyError(body, "Unknown document language", 400);
  if (document && language == 0) return iReplyError(body, "Only graphics can be language-neutral", 400);
  // A link id may decode to anything: only a number of 1 to 9 digits is an id.
  if (!oIsDocListNumber(docList)) return iReplyError(body, "Invalid DocList parameter", 400);
  const SFileLangKey key{document, std::stoi(docList), language};
  SCalledTarget called;
  if (!oRpcResolveLink(TakeSessionSnapshotFromAnyThread().mContext, key, called.mRecord))
    return iReplyError(body, "RPC server error @ ProcessZeranLink", 500);
  const SLinkTarget& record = called.mRecord;
  if (record.miFileId == kFoundNothing) return iReplyErrorText(body, quillon_msg::kSelectedFileDoesNotExist, 404);
  if (record.miFileId == kDeactivated) return iReplyErrorText(body, quillon_msg::kSelectedFileDeactivated, 403);
  if (record.miStatus == kNoRights) return iReplyErrorText(body, quillon_msg::kActionProjectChangeRequiredBut, 403);
  SZeranLinkTarget target = TargetOf(document, language, record);
  ShowInClient(target);
  AppendSuccess(body, &target);
  return 200;
}

int iResolveModuleLink(std::string& body, const std::string& dmc, const std::string& refDm) {
  const int view = giHtmlPrvwID;
  if (view == -1) return iReplyErrorText(body, quillon_msg::kCurrentDataModuleViewObsolete, 400);
  SCalledTarget called;
  if (!oRpcResolvePreviewLink(TakeSessionSnapshotFromAnyThread().mContext, view, sToWString(dmc).c_str(),
                              sToWString(refDm).c_str(), called.mRecord))
    return iReplyError(body, "RPC server error @ ProcessHtmlPrvwLink", 500);
  const SLinkTarget& record = called.mRecord;
  if (record.miFileId == kFoundNothing) return iReplyErrorTextParam(body, quillon_msg::kThereNoDocumentRefdm, refDm, 404);
  if (record.miFileId == kDeactivated) return iReplyErrorTextParam(body, quillon_msg::kDocumentRefdmDisabled, refDm, 404);
  if (record.miFileId == kObsoleteView) return iReplyErrorTextParam(body, quillon_msg::kCurrentDataModuleViewDMC, dmc, 404);
  SZeranLinkTarget target = TargetOf(true, 0, record);
  ShowInClient(target);
  AppendSuccess(body, nullptr);
  return 200;
}
