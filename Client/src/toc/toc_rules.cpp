// The TOC editor's document, key, file and administration rules.
#include "quillon/toc/toc_rules.h"

#include <initializer_list>
#include <set>
#include <string_view>

#include "fenestra/messages.h"
#include "fundel/file_head_analyzer.h"
#include "fundel/paths.h"
#include "quillon/base/commands.h"
#include "quillon/base/tool_texts.h"
#include "quillon/toc/toc_editor.h"
#include "quillon/toc/toc_model.h"

namespace quillon {

namespace {
using V = eViewFlag;
}  // namespace

CommandFlags DocCommandsFor(const STocDocState& s) {
  CommandFlags on{};
  const auto set = [&on](std::initializer_list<eViewFlag> flags) {
    for (const eViewFlag flag : flags) rFlag(on, flag) = 1;
  };
  const int d = s.miDocLevel;
  const bool checkedOutByOther = s.moCheckedOut && !s.moCheckedOutByMe;
  const bool editable = s.miStatus == 0 || s.miStatus == 2 || s.miStatus == 6;
  const bool edit = d <= 4 && !checkedOutByOther && editable && !s.moLocked && !s.moLabelView && !s.moExecutable;
  if (d <= 5 && !s.moCheckedOutByMe && !s.moExecutable) set({V::kRead});
  if (edit) set({V::kEdit});
  if (d <= 3 && !s.moCheckedOut && edit) set({V::kCheckOut});
  if (d <= 4 && s.moCheckedOut && edit) set({V::kCheckIn, V::kUndoCheckOut});
  if (d <= 3 && s.moCheckedOut && edit && !s.moNoTempCheckIn) set({V::kTempCheckIn});
  if (d <= 5) set({V::kExport, V::kProperties});
  if (d <= 5 && (s.muProjectFlags & 0x10000) != 0 && (s.muProjectFlags & 2) == 0 && s.moParsable)
    set({V::kDataModuleView});
  return on;
}

STocKeyResult TocKeyAction(int key, unsigned mods, const STocKeyState& s) {
  using A = eTocKeyAction;
  const STocKeyResult none{}, swallow{A::Swallow};
  const auto choose = [](const char* keys) { return STocKeyResult{A::Choose, keys}; };
  if (s.moDragging) return key == kKeyEscape ? STocKeyResult{A::EndDrag} : swallow;
  if ((key == kKeyReturn || key == kKeyEscape) && s.moLabelEdit) return {A::ToLabelEdit};
  if (key == kKeyDelete)
    return s.miTocLevel <= 4 && !s.moLabelEdit && !s.moLabelEditPending && !s.moLabelView ? choose("Del") : none;
  if (key == kKeyF1) return {A::Help};
  if (key == kKeyF2) return s.miTocLevel <= 4 && !s.moLabelView ? choose("F2") : none;
  if (!s.moPaneVisible) return none;
  const bool ctrl = mods == kModCtrl;
  const bool ctrlShift = mods == (kModCtrl | kModShift);
  const bool edit = s.moTocOpen && s.miTocLevel <= 4 && !s.moLabelView;
  if (ctrl) {
    switch (key) {
      case 'A': if (s.moTocOpen && s.moDocPaneVisible) return choose("Ctrl+A"); break;
      case 'D': if (s.moTocOpen && s.moDocPaneVisible && s.moEntrySelected) return choose("Ctrl+D"); break;
      case 'E': if (s.moTocOpen && s.miTocLevel <= 5) return s.moEntrySelected ? choose("Ctrl+E") : swallow; break;
      case 'H': if (s.moTocOpen && s.miTocLevel <= 5) return s.moEntrySelected ? choose("Ctrl+H") : swallow; break;
      case 'N': if (s.miTocLevel <= 5) return choose("Ctrl+N"); break;
      case 'O': if (s.miTocLevel <= 5) return choose("Ctrl+O"); break;
      case 'P': if (s.moTocOpen && s.miTocLevel <= 5) return choose("Ctrl+P"); break;
      case 'S': if (edit && s.moSaveOn && s.moModified) return choose("Ctrl+S"); break;
      case 'Z': if (s.moTocOpen && s.moCanUndo) return choose("Ctrl+Z"); break;
      case 'Y': if (s.moTocOpen && s.moCanRedo) return choose("Ctrl+Y"); break;
      default: break;
    }
  } else if (ctrlShift) {
    if (key == kKeyUp && edit) return s.moMoveUpOn ? choose("Ctrl+Shift+Up") : swallow;
    if (key == kKeyDown && edit) return s.moMoveDownOn ? choose("Ctrl+Shift+Down") : swallow;
    if (key == 'Z' && s.moTocOpen && s.moCanRedo) return choose("Ctrl+Shift+Z");
  }
  return none;
}

UINT uTocKeyCommand(const char* keys) {
  if (keys == nullptr) return 0;
  const std::string_view wanted(keys);
  for (const SCommandDescriptor& command : CommandDescriptors())
    for (const char* key : command.mvTreeKeys)
      if (key != nullptr && wanted == key) return uCommandId(command.meId);
  return 0;
}

std::wstring sTocExportFileName(const std::wstring& tocName) {
  std::wstring name = tocName;
  ReplaceInvalidFileChar(name);
  return L"TOC_" + name;
}

bool oIsTocStructFile(const std::wstring& path) {
  std::wstring root;
  try {
    CFileHeadAnalyzer head(path);
    head.Go(root, nullptr, nullptr);
  } catch (...) {
    return false;
  }
  return root == L"TocStruct";
}

namespace {

bool oIsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool oIsAsciiAlnum(wchar_t c) { return oIsAsciiDigit(c) || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool oAll(const std::wstring& v, bool (*test)(wchar_t)) {
  for (wchar_t c : v)
    if (!test(c)) return false;
  return true;
}

// "TT", "OO" or "TO" at position `at`.
bool oIsVerifyKind(const std::wstring& v, std::size_t at) {
  const std::wstring k = v.substr(at, 2);
  return k == L"TT" || k == L"OO" || k == L"TO";
}

// ^0$|^1(TT|OO|TO)(\+2(TT|OO|TO))?$
bool oIsQaValue(const std::wstring& v) {
  if (v == L"0") return true;
  if (v.size() == 3) return v[0] == L'1' && oIsVerifyKind(v, 1);
  if (v.size() == 7) return v[0] == L'1' && oIsVerifyKind(v, 1) && v[3] == L'+' && v[4] == L'2' && oIsVerifyKind(v, 5);
  return false;
}

}  // namespace

DWORD uTocVarRuleMessage(const std::wstring& name, const std::wstring& v) {
  if (name == L"Modelic") return v.size() >= 2 && v.size() <= 14 && oAll(v, oIsAsciiAlnum) ? 0 : 50910;
  if (name == L"Issuer") return v.size() == 5 && oAll(v, oIsAsciiAlnum) ? 0 : 50911;
  if (name == L"Number") return v.size() == 5 && oAll(v, oIsAsciiDigit) ? 0 : 50912;
  if (name == L"IssNo") return v.size() == 3 && oAll(v, oIsAsciiDigit) ? 0 : 50913;
  if (name == L"SecClass") return v.size() == 2 && oAll(v, oIsAsciiDigit) && v != L"00" ? 0 : 50914;
  if (name == L"QA") return oIsQaValue(v) ? 0 : 50915;
  if (name == L"Title") return v.empty() ? 50916 : 0;
  return 0;
}

bool oCheckTocVarValue(const std::wstring& name, const std::wstring& value) {
  const DWORD message = uTocVarRuleMessage(name, value);
  if (message == 0) return true;
  oErrorWarn(MsgId{message});
  return false;
}

std::wstring sIssuerCode() { return sGetClientSetting(L"IssuerCode"); }

namespace {

std::wstring sLower(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

}  // namespace

std::vector<STocVarValue> MissingStandardVariables(const std::vector<std::wstring>& names, const std::wstring& title,
                                                   const std::wstring& issuer) {
  std::set<std::wstring> present;
  for (const auto& name : names) present.insert(sLower(name));
  const std::vector<STocVarValue> standard = {
      {L"Title", title}, {L"Modelic", L"00"}, {L"Issuer", issuer}, {L"Number", L"00001"}, {L"IssNo", L"001"},
      {L"SecClass", L"01"}, {L"QA", L"0"}, {L"Rfu", L""}, {L"Remarks", L""}};
  std::vector<STocVarValue> missing;
  for (const auto& variable : standard)
    if (present.count(sLower(variable.msName)) == 0) missing.push_back(variable);
  return missing;
}

bool oHasOtherTocVarName(const std::vector<std::wstring>& names, const std::wstring& name, int skipIndex) {
  const std::wstring wanted = sLower(name);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (static_cast<int>(i) != skipIndex && sLower(names[i]) == wanted) return true;
  return false;
}

STocAdminButtons TocAdminButtons(const STocAdminState& s) {
  STocAdminButtons b;
  const bool one = s.miSelected == 1;
  b.moExport = b.moCopy = b.moDelete = b.moProperties = one;
  b.moNewLabel = s.miSelected >= 1;
  if (one) {
    b.moStatus = !s.moInReview;
    b.moVariables = s.moPaneVisible;
    b.moShow = s.moPaneVisible && !s.moOpenInEditor && s.moDocLanguage;
    if (s.moWorkflow && s.moWorkflowAdmin) {
      b.moStartWorkflow = !s.moActivity;
      b.moCancelWorkflow = s.moActivity;
    }
  }
  return b;
}

STocCopyValues TocCopyValues(const STocCopyChoice& c) {
  STocCopyValues v;
  v.miTocId = c.miSourceTocId;
  v.msName = c.msNewName;
  v.msDescription = c.msDescription;
  v.miTargetProject = c.moOtherProject ? c.miProjectId : 0;
  v.moStructureOnly = c.moStructureOnly || c.moOtherProject;
  v.moSubTocs = c.moOtherProject && c.moSubTocs;
  v.moVariables = c.moVariables;
  return v;
}

}  // namespace quillon
