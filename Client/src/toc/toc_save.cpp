// Saving the differences against the baseline and the save question.
#include "quillon/toc/toc_editor.h"

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"

namespace quillon {

namespace {

// The name as the server stores it: empty where the entry shows a default.
std::wstring sNameToSave(const STocItem& item, const std::wstring& name) {
  const auto kind = static_cast<std::uint32_t>(item.meKind);
  if (item.miSubTocId != 0 || oIsListKind(kind) || kind == eTocEntryAddChapter) return {};
  switch (kind) {
    case eTocEntryChapter:
    case eTocEntryAppendix:
    case eTocEntrySpareParts: return name == sDefaultLabel(kind) ? std::wstring() : name;
    default: return name == sDefaultLabel(eTocEntryDocument) ? std::wstring() : name;
  }
}

// The four lists of one save, freed with the object.
class CTocSaveLists {
 public:
  void AddName(const STocItem& item, const std::wstring& name) {
    mvNames.push_back({item.miItemId, item.meKind, item.miSubTocId, sNameToSave(item, name)});
  }
  std::vector<int> mvNew, mvStructure, mvAttachments;

  const STocSaveRequest* pRequest() {
    Free();
    if (!mvNames.empty()) {
      mRequest.mpItems = static_cast<STocSaveItemList*>(
          rpcmain::pAllocateZeroed(RpcListBytes<STocSaveItem>(mvNames.size())));
      mRequest.mpItems->miCount = static_cast<std::int32_t>(mvNames.size());
      for (std::size_t i = 0; i < mvNames.size(); ++i) {
        const SName& name = mvNames[i];
        mRequest.mpItems->pItems()[i] = STocSaveItem{name.iId, name.iKind, name.iSubToc, pDupForRpc(name.sText)};
      }
    }
    mRequest.mpIds1 = MakeRpcIntArray(mvNew);
    mRequest.mpIds2 = MakeRpcIntArray(mvStructure);
    mRequest.mpIds3 = MakeRpcIntArray(mvAttachments);
    return &mRequest;
  }
  ~CTocSaveLists() { Free(); }

 private:
  struct SName {
    std::int32_t iId, iKind, iSubToc;
    std::wstring sText;
  };
  void Free() { RpcFreeValue(mRequest); }

  std::vector<SName> mvNames;
  STocSaveRequest mRequest{};
};

}  // namespace

void CTocEditor::SaveToc() {
  mHost.StopLabelEdit();
  if (!mpRoot || !oHasLock()) return;
  // Undo past the last save: the whole structure is sent.
  auto saved = mlUndo.begin();
  while (saved != mlUndo.end() && saved->mFlags.moModified) ++saved;
  if (saved != mlUndo.end() && std::distance(mlUndo.begin(), mitUndo) < std::distance(mlUndo.begin(), saved) &&
      !mBaseline.mFlags.moStructureChanged)
    mBaseline.mFlags.moStructureChanged = true;

  CTocSaveLists lists;
  const bool sendStructure = mFlags.moStructureChanged || mBaseline.mFlags.moStructureChanged;
  ForEachEntry(*mpRoot, [&](STocNode& node, int level) {
    const STocItem& item = node.mItem;
    const auto found = mmapBaseline.find(item.miItemId);
    const STocItem* base = found == mmapBaseline.end() ? nullptr : &found->second->mItem;
    if (sendStructure) lists.mvStructure.insert(lists.mvStructure.end(), {level, item.miItemId});
    if (base == nullptr || (item.moNew && !base->moNew)) lists.mvNew.push_back(item.miItemId);
    if (base == nullptr || item.moNameChanged || base->moNameChanged) lists.AddName(item, sEntryName(node));
    if ((base == nullptr && item.miDocNumber != 0) || item.moAttachChanged || (base && base->moAttachChanged))
      lists.mvAttachments.insert(lists.mvAttachments.end(), {item.miItemId, item.miDocNumber});
  });
  if (sendStructure && lists.mvStructure.empty()) lists.mvStructure = {0, 0};

  mpSelected = nullptr;
  double stamp = mdTimeStamp;
  bool reload = false;
  if (oRpcTocSave(mhTocEdit, iDocLanguage(), lists.pRequest(), stamp, reload))
    mdTimeStamp = stamp;
  else
    reload = true;
  SetFlag(eViewFlag::kTocSave, false);
  mFlags.moModified = false;
  mFlags.moStructureChanged = false;
  UpdateCaption();
  if (reload) {
    LoadToc(true);
  } else {
    for (auto it = mlUndo.begin(); it != mlUndo.end(); ++it) it->mFlags.moModified = it != mitUndo;
    RebuildBaseline();
  }
  mHost.TocSaved();
  mHost.TreeChanged();
}

bool CTocEditor::oSaveModified(bool offerCancel) {
  mHost.StopLabelEdit();
  mbLabelEditing = false;
  if (mFlags.moModified) {
    const int answer = offerCancel ? iErrorAskCancel(quillon_msg::kTOCModifiedSaveChanges) : iErrorAsk(quillon_msg::kTOCModifiedSaveChanges);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
      SaveToc();
      ReleaseLock();
    } else {
      ReleaseLock();
      LoadToc(true);
    }
    UpdateCaption();
    return true;
  }
  ReleaseLock();
  return true;
}

}  // namespace quillon
