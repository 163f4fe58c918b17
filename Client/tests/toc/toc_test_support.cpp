/*
 * Supplies the TOC tests with scripted message boxes, a logged-on administrator and lookups in the
 * editor's tree. Boxes raised during a test end in Answer, which records the text and takes the
 * next scripted reply; oShown later searches those records. The fixture's constructor logs on and
 * fills the session globals before a test can call Open.
 */
#include "toc_test_support.h"

#include "fundel/messages.h"
#include "quillon/server/toc_calls.h"

namespace toc_test {

bool CScriptedBoxes::oShown(DWORD id) const {
  const std::wstring text = sGetErrorTextW(eLangEnglish, MsgId{id});
  // Compares only the part before the first placeholder, at most 30 characters, because the shown
  // text has its values filled in. Without a placeholder find returns npos and the limit of 30
  // applies.
  const std::wstring head = text.substr(0, std::min<std::size_t>(text.find(L'%'), 30));
  for (const std::wstring& shown : rState().texts)
    if (shown.compare(0, head.size(), head) == 0) return true;
  return false;
}

int CScriptedBoxes::Answer(const wchar_t* text, const wchar_t*, UINT style, LANGID) {
  rState().texts.push_back(text ? text : L"");
  if (!rState().answers.empty()) {
    const int answer = rState().answers.front();
    rState().answers.pop_front();
    return answer;
  }
  // The low four bits of the style hold the button set, so icon flags don't disturb the
  // comparison.
  return (style & 0x0F) == MB_YESNO || (style & 0x0F) == MB_YESNOCANCEL ? IDYES : IDOK;
}

CTocServerTest::CTocServerTest() {
  ghLoginContext = SContextHandle{};
  SSessionContext session{0, kTocProject, eLangEnglish, 0};
  EXPECT_TRUE(oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
  gSession = session;
  gUserRights = SUserRights{true, true, 0, 0, 0, 0};
  gActiveLabel = SActiveLabel{};
  giDocLanguage = eLangEnglish;
}

CTocServerTest::~CTocServerTest() {
  gSession = SSessionContext{};
  giDocLanguage = 0;
}

void CTocServerTest::Open(int tocId) {
  mEditor.SetToc(tocId, false);
  mEditor.LoadToc(false);
}

bool CTocServerTest::oAuthorCanLock(int tocId) {
  SContextHandle context{};
  if (devtest::iLogOn(context, L"author", devtest::kSamplePassword) != devtest::kAuthor) return false;
  const SSessionContext author{devtest::kAuthor, kTocProject, eLangEnglish, 0};
  STocHeader header{};
  STocTreeItemList* items = nullptr;
  DeleteRpcTocHeader freeHeader(header);
  DeleteRpcTocTree freeItems(items);
  if (!oRpcGetTocTree(author, 0, eLangEnglish, tocId, header, items)) return false;
  SContextHandle edit{};
  int reason = 0;
  // The time stamp just read goes along with the request. A granted lock is released at once, so
  // the probe leaves the TOC free.
  if (!oRpcTocEditBegin(edit, author, tocId, L"other", header.mdTimeStamp, reason)) return false;
  oRpcTocEditEnd(edit);
  return true;
}

std::vector<std::wstring> CTocServerTest::vTree() const {
  std::vector<std::wstring> lines;
  if (STocNode* root = mEditor.pGetRoot())
    ForEachEntry(*root, [&](STocNode& node, int level) {
      lines.push_back(std::wstring(static_cast<std::size_t>(2 * (level - 1)), L' ') + node.msLabel);
    });
  return lines;
}

STocNode* CTocServerTest::pFind(const std::wstring& label) const {
  STocNode* found = nullptr;
  if (STocNode* root = mEditor.pGetRoot())
    ForEachEntry(*root, [&](STocNode& node, int) {
      // The walk can't be stopped, so the null check keeps the first match.
      if (found == nullptr && node.msLabel.compare(0, label.size(), label) == 0) found = &node;
    });
  return found;
}

}  // namespace toc_test
