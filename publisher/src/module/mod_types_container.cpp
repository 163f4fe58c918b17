// The container module's check of its references: one module type for all
// its targets, no containers inside, and the targets told their container.
#include <string>

#include "fundel/messages.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "tags/tag_data_set.h"
#include "tags/tag_refs.h"

void CModContainer::CheckInternExtended() {
  constexpr int kDefect = 2, kUnavail = 1;
  constexpr DWORD kContainer = 66, kWiring = 71;
  CMessage& hub = rCGetMsgInst();
  const autovector<CTagRexDM*>& refs = rvGetRexDMs();
  if (refs.size() == 1) hub.Write(MSG_WARN, pressel_msg::kContainerContainsOnlyOneReference);
  const bool pursuit = mpRun != nullptr && mpRun->oIsRefPursuit();
  DWORD type = kContainer;
  for (CTagRexDM* ref : refs) {
    if (ref->miLinkState == kDefect || ref->oTargetsPlaceholder(pCTagDataSetOf(mpRun))) continue;
    CMod* target = ref->mpTargetMod;
    if (target == nullptr) {
      hub.Write(pursuit ? MSG_ERROR : MSG_WARN, pursuit ? pressel_msg::kModuleCouldNotFoundPublication : pressel_msg::kModuleNotAvailablePublication, ref->msDMKey);
      ref->miLinkState = kUnavail;
      continue;
    }
    const DWORD targetType = target->eGetTypeTag();
    if (type == kContainer) {
      type = targetType;
    } else if (targetType != type) {
      if (type == kWiring || targetType == kWiring)
        hub.Write(MSG_CRITICAL, pressel_msg::kContainerContainsReferencesDifferentDataModule);
      else
        hub.Write(MSG_ERROR, pressel_msg::kContainerContainsReferencesDifferentData);
    }
    target->SetInContainer(this);
    if (targetType != kContainer) continue;
    const CFileList* files = mpRun != nullptr ? mpRun->pCGetFileList() : nullptr;
    if (files != nullptr && mpCFileHead != nullptr && files->pCFindByDMC(ref->msDMKey) == mpCFileHead) {
      hub.Write(MSG_ERROR, pressel_msg::kDataModuleTypeContainerReferencesItself);
      continue;
    }
    hub.Write(MSG_ERROR, pressel_msg::kDataModuleTypeContainerReferences, ref->msDMKey);
    if (mpCFileHead != nullptr)
      CPubMainBase::gmVXInternalLog.WritePubLine(pressel_mod::sLogCode(*mpCFileHead),
                                                 sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kDataModuleTypeContainerReferences, ref->msDMKey));
  }
}
