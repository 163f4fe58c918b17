// A new TOC of the project and the back history's reset.
#include "fenestra/messages.h"
#include "fundel/text_tests.h"
#include "junctor/message_ids.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"
#include "quillon/toc/toc_editor.h"
#include "rpcmain/codec.h"

namespace quillon {

namespace {

// The id of the first TOC of the list whose name is exactly the name (0: none).
int iTocNamed(const STocList* tocs, const std::wstring& name, bool ignoreCase) {
  if (tocs == nullptr) return 0;
  for (int i = 0; i < tocs->miCount; ++i) {
    const STocListItem& toc = tocs->pItems()[i];
    const std::wstring tocName = rpcmain::sTextOf(toc.mpwText1);
    if (ignoreCase ? oCompEqualNoCase(tocName, name) : tocName == name) return toc.miNumber1;
  }
  return 0;
}

}  // namespace

void CTocEditor::ClearHistory() {
  mvTocHistory.clear();
  SetFlag(eViewFlag::kTocLastOpened, false);
}

bool CTocEditor::oCreateToc(const std::wstring& name, const std::wstring& description) {
  STocList* tocs = nullptr;
  const bool read = oRpcTocList(rSession(), nullptr, tocs);
  const bool taken = read && iTocNamed(tocs, name, true) != 0;
  RpcFreeValue(tocs);
  if (!read) return false;
  if (taken) {
    oErrorMsg(junctor_msg::kTOCAlreadyExistsProject, name);
    return false;
  }
  std::wstring storedName = name, storedDescription = description;
  const SToc store{0, storedName.data(), storedDescription.data()};
  tocs = nullptr;
  const bool stored = oRpcTocList(rSession(), &store, tocs);
  const int tocId = stored ? iTocNamed(tocs, name, false) : 0;
  RpcFreeValue(tocs);
  if (tocId == 0) return false;
  SetToc(tocId, false);
  LoadToc(false);
  return true;
}

}  // namespace quillon
