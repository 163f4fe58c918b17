// The keys the document lists handle themselves, the dispatch that checks
// a key's conditions, and the double click.
#include <algorithm>

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/commands/doc_list_cmd.h"

namespace {

using LC = CDocumListCmd;
using Cmd = eCommand;
// A key that runs its operation itself.
constexpr eCommand kNoCommand{0};

template <void (LC::*F)()>
void Op(LC& cmd, std::uint32_t) {
  (cmd.*F)();
}

constexpr std::uint32_t kAll = kAllListKinds;
constexpr eViewFlag kNoFlag = kNoViewFlag;
using V = eViewFlag;

void ReturnAsDoubleClick(LC& cmd, std::uint32_t) { RunDocListDoubleClick(cmd.mpList); }

const std::vector<SDocListKey> kKeys = {
    {"Del", Cmd::kDeleteAsked, nullptr, kAll, kNoFlag, false, true},
    {"Ctrl+2", kNoCommand, Op<&LC::CompareVersions>, uListKinds({0, 1, 2, 5}), V::kCompare, false, false},
    {"Ctrl+Shift+C", kNoCommand, Op<&LC::CopyFileNames>, kAll, kNoFlag, false, false},
    {"Ctrl+E", kNoCommand, Op<&LC::Export>, uListKinds({0, 1, 2}), V::kExport, false, false},
    {"Ctrl+H", kNoCommand, Op<&LC::DataModuleView>, uListKinds({0}), V::kDataModuleView, true, false},
    {"Ctrl+L", Cmd::kCreateZeranLink, nullptr, kAll, kNoFlag, false, false},
    {"Ctrl+M", kNoCommand, Op<&LC::Metadata>, kAll, kNoFlag, false, false},
    {"Ctrl+N", kNoCommand, Op<&LC::EditNote>, uListKinds({0, 1}), V::kNote, false, false},
    {"Ctrl+Shift+N", kNoCommand, Op<&LC::DeleteNotes>, uListKinds({0, 1}), kNoFlag, false, false},
    {"Ctrl+P", Cmd::kPublish, nullptr, kAll, kNoFlag, false, false},
    {"Return", kNoCommand, ReturnAsDoubleClick, kAll, kNoFlag, false, false},
    {"Enter", kNoCommand, ReturnAsDoubleClick, kAll, kNoFlag, false, false},
};

bool oKindAdmitted(std::uint32_t kinds, const IDocCommandList* list) {
  const auto kind = static_cast<std::uint32_t>(list->iGetListKind());
  return kind < 32 && (kinds & (1u << kind)) != 0;
}

}  // namespace

const std::vector<SDocListKey>& rGetDocListKeys() { return kKeys; }

bool oRunDocListKey(IDocCommandList* list, const std::string& keys, const SDocListCmdState& state,
                    const std::function<void(std::uint32_t id)>& sendCommand) {
  const auto it = std::find_if(kKeys.begin(), kKeys.end(), [&](const SDocListKey& k) { return keys == k.mpszKeys; });
  if (list == nullptr || it == kKeys.end() || !oKindAdmitted(it->muListKinds, list)) return false;
  if (it->meViewFlag != kNoFlag && !state.oFlag(it->meViewFlag)) return false;
  if (it->mbNoLabelView && state.mbLabelView) return false;
  if (it->mbOneRow) {
    std::vector<std::int32_t> ids;
    if (!list->oGetSelectedIDs(ids) || ids.size() != 1) return false;
  }
  if (it->meSendId != kNoCommand) {
    if (sendCommand) sendCommand(uCommandId(it->meSendId));
    return true;
  }
  CDocumListCmd cmd(list, state.mpFlags);
  it->mpfnRun(cmd, 0);
  return true;
}

void RunDocListDoubleClick(IDocCommandList* list) {
  if (list == nullptr) return;
  CDocumListCmd cmd(list);
  if (rOptions().miDocListDBLCLK == 0)
    cmd.Read(true);
  else if (rOptions().miDocListDBLCLK == 1)
    cmd.Edit(true);
}
