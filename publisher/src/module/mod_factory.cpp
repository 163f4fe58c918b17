// The module factory: the class of the file head's module type.
#include "fundel/locks.h"
#include "fundel/messages.h"
#include "fundel/thread_pool.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod_internal.h"
#include "module/mod_steps.h"
#include "module/mod_types.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"

namespace pressel_mod_factory {
// Types met before in this process whose internal-log line is written once.
bool goProcessMet = false;
bool goWrngfldsMet = false;

// The internal-log line and the error of an unsupported module type.
void RefuseUnsupported(const CFileHead& head) {
  const eModType type = head.eGetModType();
  bool log = true;
  if (type == PROCESS || type == WRNGFLDS) {
    CCritSect lock(CMod::gmpCPool != nullptr ? &CMod::gmpCPool->rGetLock() : nullptr);
    bool& met = type == PROCESS ? goProcessMet : goWrngfldsMet;
    log = !met;
    met = true;
  }
  CMessage& hub = rCGetMsgInst();
  const std::wstring& name = head.rsGetModType();
  if (log) {
    const std::wstring logName = name.empty() ? pressel_mod::sEmpty(eGetPubDllLanguage()) : name;
    CPubMainBase::gmVXInternalLog.WritePubLine(pressel_mod::sLogCode(head),
                                               sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kDataModuleTypeNotSupported36151, logName));
  }
  hub.Write(MSG_ERROR, pressel_msg::kDataModuleTypeNotSupported, head.rsGetFile(), name.empty() ? pressel_mod::sEmpty(hub.eGetMsgLang()) : name);
}
}  // namespace pressel_mod_factory

namespace pressel_mod {
// The message of a BREX module met as a module of the publication.
void RefuseBrex(const CFileHead& head, const CTocEntryFile* entry, const STocRootInfo& root) {
  CMessage& hub = rCGetMsgInst();
  if (entry == nullptr)
    hub.Write(MSG_ERROR, pressel_msg::kRefdmReferencesBREXModulesNot, std::wstring(L"-"), head.rsGetFile());
  else if (root.oFileList)
    hub.Write(MSG_DEBUG, pressel_msg::kUsingBREXDataModuleFile, head.rsGetFile());
  // A publication module may cite its business rules: its entry shows them
  // as a module of a type that is not printed.
}
}  // namespace pressel_mod

CMod* CMod::pCCreate(const CFileHead* head, const CTocEntryFile* entry, CPubMainBase* run) {
  if (head == nullptr || !head->oIsTypeDM()) return nullptr;
  CMod* module = nullptr;
  switch (head->eGetModType()) {
    case ACRW: module = new CModCrew; break;
    case CONTAINER: module = new CModContainer; break;
    case DESCRIPT: module = new CModDesc; break;
    case FAULT: module = new CModFault; break;
    case IPC: module = new CModIPC; break;
    case PRDCROSSREFTABLE: module = new CModPrdCRT; break;
    case PROCED: module = new CModProc; break;
    case SCHEDULE: module = new CModSched; break;
    case TECHCONDCROSSREFTABLE: module = new CModTechCondCRT; break;
    case TECHREP: module = new CModTechRep; break;
    case WRNGDATA: module = new CModWrngdata; break;
    case COMREP: module = new CModComRep; break;
    case FRONTMATTER: module = new CModFront; break;
    case LEARNING: module = new CModLearn; break;
    case BREX:
      pressel_mod::RefuseBrex(*head, entry, entry != nullptr ? pressel_mod::GetTocRootInfo(entry)
                                                             : pressel_mod::STocRootInfo());
      return nullptr;
    default:
      pressel_mod_factory::RefuseUnsupported(*head);
      return nullptr;
  }
  module->mpCFileHead = head;
  module->mpRun = run;
  if (entry != nullptr) {
    try {
      module->AddTocEntry(entry);
    } catch (...) {
      delete module;
      throw;
    }
  }
  return module;
}
