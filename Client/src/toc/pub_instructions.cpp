// The publishing dialog's list of instructions and its rules without widgets.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/toc/pub_instructions.h"

#include "fenestra/messages.h"
#include "fundel/text_tests.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"
#include "quillon/toc/publish_folders.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace quillon {

namespace {

constexpr std::int32_t kMaxTocLevel = 5;

std::wstring sYesNo(std::uint32_t flags, std::uint32_t bit) { return sToolText((flags & bit) != 0 ? fundel_msg::kYes : fundel_msg::kNo); }

}  // namespace

CPubInstructionCore::CPubInstructionCore(bool tocMode, bool documents, std::uint32_t projectFlags)
    : mbToc(tocMode), mbDocuments(documents), muProjectFlags(projectFlags) {}

// The object owns the list it received from the server calls and releases it here.
CPubInstructionCore::~CPubInstructionCore() { FreeRpcPublicationList(mpList); }

// Sends the request and takes the list that comes back. If that fails and there was a request, the
// plain list is read instead, so the dialog can still show the current state. True therefore means
// that a list was read, not that the request was carried out. When both attempts fail, the list is
// empty.
bool CPubInstructionCore::oUpdateList(const SPubInstruction* request) {
  // The request may point into the old list: it goes only after the calls.
  SPublicationList* old = mpList;
  mpList = nullptr;
  bool read = oRpcPublicationList(rSession(), request, mpList);
  if (!read) {
    // A failed call may have left something in mpList; it is freed before the pointer is used for
    // the second call.
    FreeRpcPublicationList(mpList);
    mpList = nullptr;
    read = request != nullptr && oRpcPublicationList(rSession(), nullptr, mpList);
    if (!read) {
      FreeRpcPublicationList(mpList);
      mpList = nullptr;
    }
  }
  // From here on, references obtained from rAt before the call are invalid.
  FreeRpcPublicationList(old);
  return read;
}

std::int32_t CPubInstructionCore::iCount() const { return mpList != nullptr ? mpList->miCount : 0; }

// Does no range check: the index must lie between 0 and iCount() - 1, which also rules out a
// missing list.
const SPubInstruction& CPubInstructionCore::rAt(std::int32_t index) const { return mpList->pItems()[index]; }

// Returns indexes into the full list, not row numbers. Outside TOC mode just DDN instructions are
// shown: with DDN at 0 and 2 and another kind at 1, the result is {0, 2}. A row must be mapped
// through it before rAt is called.
std::vector<std::int32_t> CPubInstructionCore::vShown() const {
  std::vector<std::int32_t> shown;
  for (std::int32_t i = 0; i < iCount(); ++i)
    if (mbToc || rAt(i).miNumber2 == kPubDDN) shown.push_back(i);
  return shown;
}

// The order of the texts is the order of the columns.
std::vector<std::wstring> CPubInstructionCore::vCells(std::int32_t index) const {
  const SPubInstruction& record = rAt(index);
  const auto flags = static_cast<std::uint32_t>(record.miNumber5);
  return {rpcmain::sTextOf(record.mpwText1), sPubKindText(record.miNumber2),
          sPubFormatText(record.miNumber2, record.miNumber3), rpcmain::sTextOf(record.mpwText2),
          sYesNo(flags, kPubFlagDocuments), sYesNo(flags, kPubFlagGraphics), sYesNo(flags, kPubFlagSubTocs)};
}

// A smaller number means more rights: level 4 may edit, level 5 may not. Outside TOC mode the
// level is not asked.
bool CPubInstructionCore::oEditRight() const { return !mbToc || rUserRights().miToc < kMaxTocLevel; }

CPubInstructionCore::SButtons CPubInstructionCore::Buttons(std::int32_t index) const {
  SButtons buttons;
  const bool edit = oEditRight();
  buttons.mbNew = edit;
  // With no valid selection, such as index -1, at most the New button is on.
  if (index < 0 || index >= iCount()) return buttons;
  buttons.mbPublish = buttons.mbEdit = true;
  buttons.mbOpenWith = rAt(index).miNumber2 != kPubViewer;
  buttons.mbDelete = buttons.mbCopy = edit;
  return buttons;
}

// Compares without regard to case and skips the record with the given id, so an instruction can
// keep its own name when it is edited. Shows the message itself on a clash.
bool CPubInstructionCore::oIsNameFree(const std::wstring& name, std::int32_t id) const {
  for (std::int32_t i = 0; i < iCount(); ++i) {
    const SPubInstruction& record = rAt(i);
    if (record.miNumber1 != id && oCompEqualNoCase(rpcmain::sTextOf(record.mpwText1), name)) {
      oErrorMsg(quillon_msg::kPublicationAlreadyExists, name);
      return false;
    }
  }
  return true;
}

// Returns 0 when the instruction may run, otherwise the message id of the first rule it breaks.
// The DTD kind is in the low 16 bits of the project flags. Without a DTD, just the TOC export
// passes; the viewer kind also needs an installation unless its CD flag is set.
DWORD CPubInstructionCore::uPublishRefusal(std::int32_t index, bool viewerInstalled) const {
  const SPubInstruction& record = rAt(index);
  const std::int32_t kind = record.miNumber2;
  const std::uint32_t dtd = muProjectFlags & 0xFFFFu;
  if (!oS1000D() && dtd != 0 && kind != kPubStructure && kind != kPubFmBook && kind != kPubTocExport)
    return quillon_msg::kChosenPublicationOnlyWorksS1000d;
  if (dtd == 0 && kind != kPubTocExport) return quillon_msg::kChosenPublicationNoDTDSelected;
  if (kind == kPubViewer && (static_cast<std::uint32_t>(record.miNumber5) & kPubFlagCd) == 0 && !viewerInstalled)
    return quillon_msg::kNoInstallationVeltronaLeafscopeFound;
  return 0;
}

// Returns a new worker, filled but not started, that the caller has to take over. In TOC mode the
// file ids are ignored; otherwise the TOC id and name are.
CThreadPublishTOC* CPubInstructionCore::pMakeWorker(std::int32_t index, std::int32_t tocId, const std::wstring& tocName,
                                                    const std::vector<int>* fileIds, QWidget* parent) const {
  const SPubInstruction& record = rAt(index);
  auto* worker = new CThreadPublishTOC;
  worker->miPubId = record.miNumber1;
  worker->miKind = record.miNumber2;
  worker->miFormat = record.miNumber3;
  worker->muPubFlags = static_cast<std::uint32_t>(record.miNumber5);
  worker->mpParentWnd = parent;
  if (record.miNumber2 == kPubFmBook) worker->SetBookTexts(record);
  if (mbToc) {
    worker->miTocId = tocId;
    worker->msTocName = tocName;
    worker->muRunFlags = kRunFromDialog;
  } else {
    if (mbDocuments) worker->muRunFlags = kRunFromDialog;
    if (fileIds != nullptr) worker->mvFileIds.assign(fileIds->begin(), fileIds->end());
  }
  return worker;
}

// Matches the exact spelling, unlike oIsNameFree, and returns -1 when nothing fits.
std::int32_t CPubInstructionCore::iIndexOfName(const std::wstring& name) const {
  for (std::int32_t i = 0; i < iCount(); ++i)
    if (rpcmain::sTextOf(rAt(i).mpwText1) == name) return i;
  return -1;
}

std::int32_t CPubInstructionCore::iIndexOfId(std::int32_t id) const {
  for (std::int32_t i = 0; i < iCount(); ++i)
    if (rAt(i).miNumber1 == id) return i;
  return -1;
}

// The request points to the characters of name instead of copying them, so that string must stay
// alive and unchanged until the request has been sent.
SPubInstruction CPubInstructionCore::CopyRequest(std::int32_t id, std::int32_t kind, const std::wstring& name,
                                                 std::int32_t targetProject) {
  SPubInstruction request{};
  request.miNumber1 = id;
  request.miNumber2 = kind;
  request.mpwText1 = const_cast<wchar_t*>(name.c_str());
  request.miNumber4 = targetProject;
  return request;
}

SPubInstruction CPubInstructionCore::DeleteRequest(std::int32_t id) {
  SPubInstruction request{};
  request.miNumber1 = id;
  return request;
}

// Lists the projects an instruction can be copied to: not the open one, and with access level 5 or
// lower. A null list gives no targets.
std::vector<SCopyTarget> vCopyTargets(const SProjectList* projects, std::int32_t openProject) {
  std::vector<SCopyTarget> targets;
  for (std::int32_t i = 0; projects != nullptr && i < projects->miCount; ++i) {
    const SProject& project = projects->pItems()[i];
    if (project.miId != openProject && project.miAccessLevel <= kMaxTocLevel)
      targets.push_back({project.miId, rpcmain::sTextOf(project.mpwName)});
  }
  return targets;
}

}  // namespace quillon
