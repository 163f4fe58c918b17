// The check entries of a module, the correction records and the operations
// the checks share.
#include <cerrno>
#include <clocale>
#include <cstdlib>

#include "checks/check_shared.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/tag_xml_text.h"
#include "settings/regex_cache.h"
#include "tags/tag_figure.h"
#include "xml/error.h"

namespace pressel_checks {
// Written in the simple form that oReadRunPattern understands, so comparing with it needs no
// regular expression.
const wchar_t kWhiteSpacePattern[] = L"[\\r\\n\\t ]+";

namespace {
// The characters of a pattern "[...]+" with the escapes \r \n \t \\ and \];
// false for any other pattern.
bool oReadRunPattern(const std::wstring& pattern, std::wstring& set) {
  // The shortest pattern accepted has 4 characters, such as "[x]+".
  if (pattern.size() < 4 || pattern.front() != L'[' || pattern.compare(pattern.size() - 2, 2, L"]+") != 0) return false;
  for (std::size_t i = 1; i + 2 < pattern.size(); ++i) {
    wchar_t c = pattern[i];
    // Negated sets and ranges are refused, as is any unescaped hyphen. The caller then uses the
    // regular expression instead.
    if (c == L'^' && i == 1) return false;
    if (c == L'[' || c == L']' || c == L'-') return false;
    if (c == L'\\') {
      if (i + 3 > pattern.size()) return false;
      const wchar_t e = pattern[++i];
      if (e == L'r') c = L'\r';
      else if (e == L'n') c = L'\n';
      else if (e == L't') c = L'\t';
      else if (e == L'\\' || e == L']' || e == L'-' || e == L'[') c = e;
      else return false;
    }
    set += c;
  }
  return !set.empty();
}

std::wstring sRemoveChars(const std::wstring& text, const std::wstring& set) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text)
    if (set.find(c) == std::wstring::npos) out += c;
  return out;
}
}  // namespace

// Compares two texts after deleting whatever the pattern matches. With the white space pattern "a
// b" equals "ab", because the matches are removed and not reduced to one blank. A plain character
// set is handled by a simple loop, any other pattern by the cached expression.
bool oIsSameText(const std::wstring& a, const std::wstring& b, const std::wstring& pattern) {
  if (a == b) return true;
  std::wstring set;
  if (oReadRunPattern(pattern, set)) return sRemoveChars(a, set) == sRemoveChars(b, set);
  const std::wregex& expression = CRegexCache::get(pattern);
  return std::regex_replace(a, expression, L"") == std::regex_replace(b, expression, L"");
}

// Turns tenths into a relative width: 30 gives "3*" and 25 gives "2.5*". Below 10 there is no
// leading zero, so 5 gives ".5*".
std::wstring sFormatStarWidth(DWORD tenths) {
  std::wstring text;
  if (tenths % 10 == 0) {
    text = std::to_wstring(tenths / 10);
  } else {
    text = std::to_wstring(tenths);
    text.insert(text.size() - 1, 1, L'.');
  }
  return text + L"*";
}

// Legend terms and definitions share one name, looked up for the head. No target gives an empty
// text.
std::wstring sGetTargetTagName(const CFileHead* head, const CTagElement* target) {
  if (target == nullptr) return std::wstring();
  const eTagType type = target->eGetType();
  if (type == eTagLegTerm || type == eTagLegDef) return CTag::rsGet(CTag::eName(166), head);
  if (type == eTagCascade) return L"cascade";
  return target->rsGetName();
}

namespace {
const CTagXMLText* pLegendRecord(const CTagElement* entry) {
  if (entry == nullptr) return nullptr;
  if (entry->eGetType() == eTagLegTerm) return static_cast<const CTagLegTerm*>(entry)->mpCText.get();
  if (entry->eGetType() == eTagLegDef) return static_cast<const CTagLegDef*>(entry)->mpCText.get();
  return nullptr;
}
}  // namespace

const std::wstring& rsGetLegendText(const CTagElement* entry) {
  // Static because the function returns a reference, which must outlive the call when there is no
  // record.
  static const std::wstring empty;
  const CTagXMLText* record = pLegendRecord(entry);
  return record != nullptr ? record->rsGetFullText() : empty;
}

std::wstring sGetLegendInnerXML(const CTagElement* entry) {
  const CTagXMLText* record = pLegendRecord(entry);
  return record != nullptr ? record->sGetInnerXML() : std::wstring();
}

// Reads the number at the start of a text and ignores what follows: "12.5mm" gives 12.5. A text
// with no number at its start gives 0, so the caller can't tell it from a written 0.
double dReadLeadingDouble(const std::wstring& text) {
  // The longest prefix of the C grammar, read by hand so no locale applies.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\n' || text[i] == L'\r' ||
                             text[i] == L'\f' || text[i] == L'\v'))
    ++i;
  std::string number;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) number += static_cast<char>(text[i++]);
  bool digits = false;
  while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') number += static_cast<char>(text[i++]), digits = true;
  if (i < text.size() && text[i] == L'.') {
    number += '.';
    ++i;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') number += static_cast<char>(text[i++]), digits = true;
  }
  // A sign or a point alone is no number, but digits on one side of the point are enough, as in
  // ".5".
  if (!digits) return 0.0;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    // The exponent is collected apart and added only if it has digits, so "2em" is read as 2.
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) exponent += static_cast<char>(text[j++]);
    bool expDigits = false;
    while (j < text.size() && text[j] >= L'0' && text[j] <= L'9') exponent += static_cast<char>(text[j++]), expDigits = true;
    if (expDigits) number += exponent;
  }
  // strtod reads "." as the point only in the C locale; the digits and the
  // point are rewritten to that form, so only the radix character matters.
  const char* point = std::localeconv()->decimal_point;
  // With a decimal comma in the current locale "12.5" is passed on as "12,5"; strtod would
  // otherwise stop at the point.
  if (point != nullptr && point[0] != '.' && point[0] != '\0')
    for (char& c : number)
      if (c == '.') c = point[0];
  return std::strtod(number.c_str(), nullptr);
}

std::wstring sEngineText(DWORD id) { return sGetErrorTextW(eGetPubDllLanguage(), MsgId{id}); }
}  // namespace pressel_checks

namespace pressel_check_drivers {
// Writes a failure of a check entry as a Major message with the entry's name.
void WriteCheckFailure(const wchar_t* entry, const std::wstring& text) {
  rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kFailureAt, std::wstring(entry), text);
}

// Runs the body under the entry's failure handling; false after a failure.
template <class Body>
bool oRunGuarded(const wchar_t* entry, Body body) {
  // Runs the body and turns exceptions into messages, so that a failing check does not end the
  // caller. An early return inside the body still counts as success. An abort gives false without
  // a message of its own.
  CMessage& hub = rCGetMsgInst();
  try {
    body();
    return true;
  } catch (const CVXExceptionW& e) {
    WriteCheckFailure(entry, e.sGetMsg(hub.eGetMsgLang()));
  } catch (const CXmlError& e) {
    WriteCheckFailure(entry, e.rsGetText().empty() ? std::wstring(L"COM error") : e.rsGetText());
  } catch (const CVXAbort&) {
    // An abort was reported where it was raised; the check only stops.
  } catch (...) {
    // Exceptions of other types carry no text that could be read here, so only errno is given.
    WriteCheckFailure(entry, L"General: LastError=" + std::to_wstring(errno));
  }
  return false;
}

// Opens the message block under the module's file and type; without a head both are empty.
void OpenCheckBlock(CMessage::CBlock& block, const CFileHead* head) {
  static const std::wstring empty;
  block.Init(rCGetMsgInst(), pressel_msg::kCheckDataModule, head != nullptr ? head->rsGetFile() : empty,
             head != nullptr ? head->pcGetModType() : L"");
}
}  // namespace pressel_check_drivers

// For callers without a block of their own: the local one lasts until the check has returned. The
// module must not be null.
bool CMod::oCheckIntern(CMod* module) {
  CMessage::CBlock block;
  return module->oCheckIntern(block);
}

bool CMod::oCheckExtern(CMod* module) {
  CMessage::CBlock block;
  return module->oCheckExtern(block);
}

bool CMod::oCheckIntern(CMessage::CBlock& block) {
  using namespace pressel_check_drivers;
  OpenCheckBlock(block, mpCFileHead);
  // Stands outside the guarded part, so an exception thrown by it goes straight to the caller.
  CheckPubDllStop();
  return oRunGuarded(L"CMod::oCheckIntern: ", [this] {
    // For a deleted module only the status is checked, and the entry still returns true.
    const bool deleted = mpCFileHead != nullptr && mpCFileHead->eGetIssType() == eIssDeleted;
    if (!deleted) CheckEntities();
    CheckStatus();
    if (deleted) return;
    if (eGetTypeTag() == 71) {
      // Modules of type 71 skip CheckApplic and get a warning instead, unless the run creates the
      // electric data.
      if (mpRun == nullptr || !mpRun->oIsCreateElectric()) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kApplicWiringDataModuleNot);
    } else {
      CheckApplic();
    }
    CorrectXREFTypes();
    CheckFigures(CTag::uGetSchemaMajor(mpCFileHead) != 1);
    CheckMultimedias();
    CheckSymbols();
    CheckTables();
    CheckXREFs();
    CheckXMLTexts();
    CheckInternExtended();
  });
}

bool CMod::oCheckExtern(CMessage::CBlock& block) {
  using namespace pressel_check_drivers;
  OpenCheckBlock(block, mpCFileHead);
  // As in the internal check, this is called before the guard, so its exceptions are not turned
  // into messages.
  CheckPubDllStop();
  return oRunGuarded(L"CMod::oCheckExtern: ", [this] {
    if (mpCFileHead != nullptr && mpCFileHead->eGetIssType() == eIssDeleted) {
      // A deleted module gets this warning in place of all the reference checks, and the result is
      // true.
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kIssnoTYPEDeletedDataModule);
      return;
    }
    const unsigned long major = CTag::uGetSchemaMajor(mpCFileHead);
    CheckRefDMs();
    CheckREFS();
    CheckCSNRefs(major == 1);
    // Major 4 and above use CheckRefWaCa, 2 and 3 use CheckTRRefs, and below 2 neither is called.
    if (major >= 4)
      CheckRefWaCa();
    else if (major >= 2)
      CheckTRRefs();
    CheckExternExtended();
  });
}

void CMod::AddCorrection(const std::wstring& vxid, eCorrection kind, const std::wstring& name,
                         const std::wstring& value) {
  // A check run keeps no correction records. This does not undo a change the caller has already
  // made to the object, such as the IPP set in CheckCSNRefs.
  if (mpRun != nullptr && mpRun->oIsCreaCHECK()) return;
  mvCorrections.push_back(SCorrection{vxid, kind, name, value});
}

// Maps any text to one of three values: "TOP" gives "top", "center" gives "middle", and an empty
// or unknown text gives "top".
std::wstring CMod::sCorrectVAlign(const std::wstring& value) {
  const std::wstring lower = sToLower(value);
  if (lower == L"top" || lower == L"middle" || lower == L"bottom") return lower;
  if (value == L"center") return L"middle";
  return L"top";
}

void CMod::CheckXMLTexts() {
  // Null entries in the list are tolerated and passed over.
  for (const CTagXMLText* text : mvpCXMLTexts)
    if (text != nullptr) text->CheckQuoted();
}
