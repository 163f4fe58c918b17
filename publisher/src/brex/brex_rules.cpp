// Reading the context rules of a BREX module: notation rules, structure
// object rules with their paths, values, ranges and value descriptions.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

#include <libxml/tree.h>

#include "brex/brex.h"
#include "brex/brex_names.h"
#include "brex/brex_path_names.h"
#include "brex/brex_path_trials.h"
#include "brex/brex_rule_reading.h"
#include "brex/brex_tasks.h"
#include "fundel/colors.h"
#include "fundel/convert.h"
#include "fundel/s1000d_codes.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/thread_pool.h"
#include "fundel/xml_dom.h"
#include "input/sgml_parser_library.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "xml/element_index.h"
#include "xml/error.h"

namespace pressel_brex {
namespace {
// A range may name at most this many values.
constexpr long long kMaxRangeValues = 10000;
// Numbers of bounds are kept below this; longer digit runs saturate.
constexpr long long kBoundCap = 1000000000000LL;

// Compared with lower-cased text, so the entries have to be in lower case. A path whose text
// before its first bracket is one of them is stored without "//" in front.
const wchar_t* const kXPathFunctions[] = {
    L"boolean", L"ceiling", L"choose", L"concat", L"contains", L"count", L"current", L"document",
    L"element-available", L"false", L"floor", L"format-number", L"function-available", L"generate-id", L"id",
    L"key", L"lang", L"last", L"local-name", L"name", L"namespace-uri", L"normalize-space", L"not", L"number",
    L"position", L"round", L"starts-with", L"string", L"string-length", L"substring", L"substring-after",
    L"substring-before", L"sum", L"system-property", L"translate", L"true", L"unparsed-entity-url",
};
// Looked for in the path after its blanks are removed, so a marker must not contain a blank. A hit
// does not rescue the rule; it turns the error for a refused path into a warning.
const wchar_t* const kXPath2Markers[] = {L"empty(", L"exists(", L"matches(", L"lower-case(", L"string-join(", L"[(",
                                         L"/(",     L"=(",      L"or/",      L"and/",        L"!=/"};

struct SListType {
  const wchar_t* pcText;
  const wchar_t* pcValue;
};
// The left texts are matched after lower-casing, cutting at "(" and removing "random list",
// hyphens and blanks, so an entry with a hyphen, blank or capital would not be found. "Lower-Alpha
// (a, b)" becomes "loweralpha" and gives "lower-alpha".
const SListType kListTypes[] = {
    {L"simple", L"none"},           {L"unorder", L"disc"},          {L"unordered", L"disc"},
    {L"disc", L"disc"},             {L"dot", L"disc"},              {L"bullet", L"disc"},
    {L"dash", L"disclosure-closed"}, {L"triangle", L"disclosure-closed"}, {L"circle", L"circle"},
    {L"square", L"square"},         {L"decimal", L"decimal"},       {L"numeric", L"decimal"},
    {L"loweralpha", L"lower-alpha"}, {L"lowergreek", L"lower-greek"}, {L"lowerlatin", L"lower-latin"},
    {L"lowerroman", L"lower-roman"}, {L"upperalpha", L"upper-alpha"}, {L"upperlatin", L"upper-latin"},
    {L"upperroman", L"upper-roman"},
};
const wchar_t* const kEmphasisTypes[] = {L"bold",   L"italic", L"underline", L"overline",
                                         L"strikethrough", L"shadow", L"outline",   L"highlight"};

// The functions and node tests of XPath 1.0, and the operator names.
const wchar_t* const kXPathCallable[] = {
    L"last", L"position", L"count", L"id", L"local-name", L"namespace-uri", L"name", L"string", L"concat",
    L"starts-with", L"contains", L"substring-before", L"substring-after", L"substring", L"string-length",
    L"normalize-space", L"translate", L"boolean", L"not", L"true", L"false", L"lang", L"number", L"sum", L"floor",
    L"ceiling", L"round", L"node", L"text", L"comment", L"processing-instruction", L"and", L"or", L"div", L"mod"};

// Everything above 127 counts as a letter, which is wider than XML's own rule; a name with
// accented letters is thus read in one piece.
bool oIsNameStart(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c > 127; }
bool oIsNameChar(wchar_t c) { return oIsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.'; }

// The first function the expression calls that XPath 1.0 does not define
// (evaluation would refuse it only where it is reached); empty when none.
std::wstring sUnknownXPathFunction(const std::wstring& path) {
  // The loop header does not advance i: each branch has to move it, or the scan would stand still.
  for (std::size_t i = 0; i < path.size();) {
    const wchar_t c = path[i];
    if (c == L'\'' || c == L'"') {
      // A literal is skipped whole, so "foo(" inside quotes is not taken for a call. If the quote
      // does not close, no function is named and the syntax error is left to the evaluation of the
      // path.
      const std::size_t close = path.find(c, i + 1);
      if (close == std::wstring::npos) return std::wstring();
      i = close + 1;
      continue;
    }
    // A name starts only where the character before does not belong to a name, and not behind "$",
    // since that is a variable. Without this test the tail of a skipped name would be read as a
    // name of its own.
    if (!oIsNameStart(c) || (i > 0 && (path[i - 1] == L'$' || oIsNameChar(path[i - 1])))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < path.size() && oIsNameChar(path[end])) ++end;
    // A single colon joins prefix and local name, so "x:foo(" is looked up as "x:foo" and reported
    // as unknown. A double colon ends an axis name: in "child::text()" the names "child" and
    // "text" are read separately.
    if (end + 1 < path.size() && path[end] == L':' && path[end + 1] != L':' && oIsNameStart(path[end + 1])) {
      ++end;
      while (end < path.size() && oIsNameChar(path[end])) ++end;
    }
    const std::wstring name = path.substr(i, end - i);
    std::size_t next = end;
    // XPath allows blanks between a function name and its bracket, so "count (a)" is a call too.
    while (next < path.size() && (path[next] == L' ' || path[next] == L'\t' || path[next] == L'\n' || path[next] == L'\r'))
      ++next;
    // Scanning goes on directly behind the name, not behind the bracket's content, so calls nested
    // in the arguments are examined as well.
    i = end;
    if (next >= path.size() || path[next] != L'(') continue;
    bool known = false;
    // Operators have to be in the table because "a and (b)" looks just like a call of "and", and
    // node tests because of "text()".
    for (const wchar_t* callable : kXPathCallable) known = known || name == callable;
    if (!known) return name;
  }
  return std::wstring();
}

// The whole text before the first bracket must be a function name. "count(//a)" gives "count" and
// is true; "para[contains(@b,'c')]" gives "para[contains" and is false.
bool oStartsWithXPathFunction(const std::wstring& path) {
  const std::size_t open = path.find(L'(');
  if (open == std::wstring::npos) return false;
  const std::wstring head = sToLower(path.substr(0, open));
  for (const wchar_t* name : kXPathFunctions)
    if (head == name) return true;
  return false;
}

// Cuts a trailing text found ignoring case.
void CutSuffixNoCase(std::wstring& text, const std::wstring& suffix) {
  // Without this the subtraction below would wrap round for a text shorter than the suffix, and
  // substr would throw.
  if (text.size() < suffix.size()) return;
  if (oCompEqualNoCase(text.substr(text.size() - suffix.size()), suffix)) text.resize(text.size() - suffix.size());
}

// The part must not be empty, as the search would then find it at the same place without end. The
// search resumes at the cut, so an occurrence formed by the joined text that begins before the cut
// stays.
void RemoveAll(std::wstring& text, const std::wstring& part) {
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// Expects digits only, and gives -1 for none, which callers use as "no number". Leading zeros are
// lost ("007" gives 7), so whoever needs the written width must keep the text.
long long iBoundNumber(const std::wstring& digits) {
  if (digits.empty()) return -1;
  long long value = 0;
  for (wchar_t c : digits) {
    value = value * 10 + (c - L'0');
    // Tested after each digit, so value is below the cap before it is multiplied by ten and cannot
    // overflow, however long the digit run is.
    if (value >= kBoundCap) return kBoundCap;
  }
  return value;
}
}  // namespace

// Prefix and the trailing run of digits of a value.
void SplitBrexValue(const std::wstring& value, std::wstring& prefix, std::wstring& number) {
  // Only the run at the very end counts: "pf02" gives "pf" and "02", "a1b2" gives "a1b" and "2",
  // "12" an empty prefix, and "abc" an empty number.
  std::size_t at = value.size();
  while (at > 0 && value[at - 1] >= L'0' && value[at - 1] <= L'9') --at;
  prefix = value.substr(0, at);
  number = value.substr(at);
}

// The path as stored: "//" in front unless it starts at the root, with a
// group or with an XPath function. True when it was changed.
bool oNormaliseBrexPath(std::wstring& path, const std::wstring& rootName) {
  if (oBrexStartsWith(path, L"//") || oBrexStartsWith(path, (L"/" + rootName).c_str()) ||
      oBrexStartsWith(path, L"/*") || oBrexStartsWith(path, L"(") || oBrexStartsWith(path, L"/(") ||
      oStartsWithXPathFunction(path))
    return false;
  // One slash is added to a path that already has one: "/para" and "para" both become "//para",
  // and so select at any depth.
  path = (path.empty() || path[0] != L'/' ? L"//" : L"/") + path;
  return true;
}

// The presentation value of a description; empty with warned set when it is
// refused.
std::wstring sBrexPresentation(const std::wstring& description, const std::wstring& prefix,
                               const std::wstring& path, DWORD& warning) {
  warning = 0;
  if (description.empty()) return description;
  std::wstring text = description;
  CutSuffixNoCase(text, L" - Default value");
  CutSuffixNoCase(text, L" (Default)");
  // The value prefix decides how the description is read; the drill types are recognised by the
  // path instead, whatever prefix their values have.
  if (prefix == L"co" || prefix == L"dt" || sToLower(path).find(L"@drilltyp") != std::wstring::npos) {
    DWORD colour = 0;
    bool parsed = oParseColor(text, colour);
    // The second attempt drops an explanation in brackets, so "Red (danger)" is tried as "Red".
    // Without a bracket find gives npos and the whole text is tried again, trimmed.
    if (!parsed) parsed = oParseColor(sTrimBlanks(text.substr(0, text.find(L'('))), colour);
    if (!parsed) {
      warning = 36609;
      return std::wstring();
    }
    if (colour == 0xFFFFFFFFu) return L"none";
    wchar_t buffer[16];
    // The colour number has red in its lowest byte while the "#RRGGBB" text wants it first, so the
    // outer bytes change places: 0x00FF8000 gives "#0080FF". The masks also drop the top byte,
    // which keeps the text at six digits.
    std::swprintf(buffer, 16, L"#%06X", ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu));
    return buffer;
  }
  if (prefix == L"pf") {
    std::wstring list = sToLower(text);
    list = list.substr(0, list.find(L'('));
    // This has to come before the blanks are removed, as the part searched for contains one
    // itself.
    RemoveAll(list, L"random list");
    RemoveAll(list, L"-");
    RemoveAll(list, L" ");
    for (const SListType& type : kListTypes)
      if (list == type.pcText) return type.pcValue;
    warning = 36614;
    return std::wstring();
  }
  if (prefix == L"em") {
    std::wstring emphasis = sToLower(text);
    if (emphasis.find(L'(') != std::wstring::npos) emphasis = sTrimBlanks(emphasis.substr(0, emphasis.find(L'(')));
    for (const wchar_t* type : kEmphasisTypes)
      if (emphasis == type) return emphasis;
    // Unlike a refused colour or list type, the text is returned along with the warning, so a
    // caller must test the warning and not whether the result is empty.
    warning = 36615;
    return text;
  }
  return text;
}

CXmlNode pBrexChild(const CXmlNode& parent, const std::wstring& name) {
  if (!oIsXmlName(name, false)) return parent.selectSingleNode(name);
  for (CXmlNode child = parent.firstChild(); child; child = child.nextSibling()) {
    const _xmlNode* raw = child.pGetRaw();
    if (raw->type == XML_ELEMENT_NODE && raw->ns == nullptr && child.sBaseName() == name) return child;
  }
  return CXmlNode();
}

// CPathTrials files its outcomes under this text and ReadObjRule looks them up with it. Both have
// to get the path here: a differently formed key would not be found, and the path would be
// evaluated a second time. Without a node or text the result is empty and changed is false.
std::wstring sStoredRulePath(const CXmlNode& pathNode, const CFileHead* head, std::wstring& authored, bool& changed) {
  authored = pathNode ? pathNode.sText() : std::wstring();
  TrimBlanks(authored);
  changed = false;
  if (authored.empty()) return authored;
  std::wstring stored = authored;
  changed = oNormaliseBrexPath(stored, rsName(kNmDmodule, head));
  return stored;
}
}  // namespace pressel_brex

namespace pressel_brex {
// Returns whether a warning was given, not whether the bound is valid. Warnings go through the
// callback because the rules are read on several threads and their messages have to wait for their
// turn.
bool oCheckBrexBound(const CFileHead* head, bool /*final*/, const std::wstring& prefix, const std::wstring& number,
                 const std::wstring& path, const std::function<void(DWORD, const std::wstring&)>& warn) {
  const std::wstring value = prefix + number;
  // A unit of measure may itself end in digits, so prefix and number are joined again and a known
  // unit is accepted before the numbering tests.
  if (oBrexEndsWith(path, L"@" + rsName(kNmQtyUom, head)) && oIsKnownUnit(value)) return false;
  bool warned = false;
  auto write = [&](DWORD id) {
    warn(id, value);
    warned = true;
  };
  if (!CTag::oBrexAttrValAllowed(head, prefix)) write(36594);
  if (number.empty()) return warned;
  // Length and size are tested apart: "7" is warned of for its length only, "100" for both, and
  // "07" for neither.
  if (number.size() != 2) write(36595);
  const long long n = iBoundNumber(number);
  if (n < 0 || n > 99) write(36596);
  // A project's rules that list a value of the range S1000D defines use
  // S1000D's value (each project allows a subset of them): nothing to tell.
  return warned;
}
}  // namespace pressel_brex

namespace pressel_brex {
namespace {
// The module type of a context's rules; message: 0, or the id that refuses
// the context (its rules are not read).
eModType eContextType(const CFileHead* head, const std::wstring& attribute, DWORD& message) {
  // A result of NONE has two meanings that only the message tells apart: with 0 the rules are
  // common to all module types, otherwise the context is refused.
  message = 0;
  if (attribute.empty()) return NONE;
  eModType type = NONE;
  std::wstring location = attribute;
  if (!head->oGetSchema(location, type, true)) type = NONE;
  if (type == NONE) {
    // What is not known as a schema may still name a DTD, whose document type then leads to the
    // module type.
    const std::wstring docType = pressel_sgml_parser::sFindDocType(attribute);
    std::wstring schema;
    if (!docType.empty() && !head->oGetSchemaOfDtd(sToString(docType), schema, type)) type = NONE;
  }
  switch (type) {
    // The attribute was not empty but led to no type. Treating this as NONE without a message
    // would apply the rules of an unknown context to every module type.
    case NONE: message = 36611; break;
    case BREX:
    case PROCESS:
    case WRNGFLDS:
    case PM:
    case IO:
    case COMMENT:
    case IPRF:
    case LOAP:
    case DDN:
    case DML:
    case ICNMETADATA:
    case XCF: message = 36626; break;
    case DC:
    case RDF:
    // These types have no rules of their own; with the message still 0, their contexts count among
    // the common ones.
    case XLINK: type = NONE; break;
    default: break;
  }
  return type;
}

// One context of the rules with the object rules to read.
struct SRuleContext {
  CXmlNode context;
  CXmlElementIndex below;  // its object and notation rules
  std::wstring sAttribute;
  eModType eType = NONE;
  DWORD uMessage = 0;
  // Counts through the rules of all contexts together, so uFirstRule and uRules give a context's
  // stretch in both ruleNodes and items.
  std::size_t uFirstRule = 0;  // index of its first reading
  std::size_t uRules = 0;
};

// The pointers borrow from ParseContextRules, whose locals must live until the reading is
// finished. A task writes to nothing but the reading of its own item.
struct SReadingItem {
  const CBrex* pBrex;
  const CXmlNode* pRule;
  const CPathTrials* pTrials;
  const std::wstring* pDmc;
  SObjRuleReading reading;
};
// What selectNodes(L".//" + name) gives from the index's top.
CXmlNodeList lBelow(const CXmlElementIndex& index, const std::wstring& name) {
  return index.oHas(name) ? index.list(name) : index.rTop().selectNodes(L".//" + name);
}
}  // namespace
}  // namespace pressel_brex

// Works in phases that must keep their order: collect contexts and rules, try the paths, read the
// rules (possibly on several threads), then write messages and store rules on this thread in
// module order, and last merge the common rules into those of each type. Merging earlier would
// miss common rules from later contexts.
void CBrex::ParseContextRules(const CXmlNode& content, const std::wstring& dmc) {
  using namespace pressel_brex;
  const CFileHead* head = mpCFileHead;
  bool rangeWarned = false;
  // The object rules are read on the run's cores, then written and stored
  // in their order.
  const std::wstring& ruleName = rsName(kNmObjRule, head);
  const std::wstring& notationName = rsName(kNmNotRule, head);
  std::vector<SRuleContext> contexts;
  std::vector<CXmlNode> ruleNodes;
  for (const CXmlNode& context : content.selectNodes(L".//" + rsName(kNmContextRules, head))) {
    SRuleContext entry;
    entry.context = context;
    entry.below = CXmlElementIndex(context, {ruleName, notationName});
    entry.sAttribute = sXMLGetAttrib(context, rsName(kNmContext, head));
    entry.eType = eContextType(head, entry.sAttribute, entry.uMessage);
    entry.uFirstRule = ruleNodes.size();
    // A refused context adds no rules, so its stretch is empty and later indexes are still right.
    if (entry.uMessage == 0)
      for (const CXmlNode& rule : lBelow(entry.below, ruleName)) ruleNodes.push_back(rule);
    entry.uRules = ruleNodes.size() - entry.uFirstRule;
    contexts.push_back(std::move(entry));
  }
  const CPathTrials trials(content, ruleNodes, head, mpRun);
  std::vector<std::unique_ptr<SReadingItem>> owned;
  std::vector<SReadingItem*> items;
  for (const CXmlNode& rule : ruleNodes) {
    // Takes the address of an element of ruleNodes, which must not grow from here on. The items
    // are allocated singly so that the pointers in items stay valid while owned grows.
    owned.push_back(std::unique_ptr<SReadingItem>(new SReadingItem{this, &rule, &trials, &dmc, {}}));
    items.push_back(owned.back().get());
  }
  // An exception must not leave a worker, so it is kept in the reading and thrown again when the
  // rule's turn to be stored comes. The plus sign turns the lambda into a plain function pointer.
  const auto read = +[](SReadingItem* item) {
    try {
      item->pBrex->ReadObjRule(*item->pRule, *item->pTrials, *item->pDmc, item->reading);
    } catch (...) {
      item->reading.failure = std::current_exception();
    }
    return true;
  };
  // One thread: read here, without a worker thread.
  if (const DWORD threads = uBrexThreads(mpRun, items.size()); threads <= 1) {
    for (SReadingItem* item : items) read(item);
  } else {
    CThreadPool<SReadingItem> pool(items);
    pool.SetMaxThreads(threads);
    pool.Run(read);
  }
  for (const SRuleContext& entry : contexts) {
    if (entry.uMessage != 0) {
      Msg(entry.uMessage == 36611 ? MSG_ERROR : MSG_WARN, entry.uMessage, entry.sAttribute);
      continue;
    }
    for (const CXmlNode& rule : lBelow(entry.below, notationName)) {
      const CXmlNode name = rule.selectSingleNode(rsName(kNmNotName, head));
      if (!name) continue;
      const std::wstring flag = sXMLGetAttrib(name, rsName(kNmNotAppl, head));
      const std::wstring text = sToLower(name.sText());
      if (flag.empty() || text.empty()) continue;
      // Looked up only after flag and text are known to be present, because the access creates the
      // entry for the type. Flag "0" goes to the second set, any other to the first.
      PNotations& notations = mmNotations[entry.eType];
      (flag == L"0" ? notations.second : notations.first).insert(text);
    }
    for (std::size_t i = entry.uFirstRule; i < entry.uFirstRule + entry.uRules; ++i)
      StoreObjRule(entry.eType, items[i]->reading, rangeWarned);
  }
  // One message for the whole module, however many bounds were warned of.
  if (rangeWarned && mpRun != nullptr && mpRun->oIsEnvironKORLA()) Msg(MSG_WARN, pressel_msg::kWarningsRespectingBREXAttributeValues);

  // Every module type's rules take the common ones, a type per task.
  const MObjRules& common = mmObjRules[NONE];
  // A task changes the rules of one type and reads the common ones. NONE is left out: it would be
  // merged into itself while the other tasks read it.
  std::vector<std::function<void()>> merges;
  for (auto& [key, rules] : mmObjRules)
    if (key != NONE) merges.emplace_back([own = &rules, &common] { AddBaseRules(*own, common); });
  RunBrexTasks(mpRun, merges, common.size() * merges.size());
  const PNotations& commonNotations = mmNotations[NONE];
  if (commonNotations.first.empty() && commonNotations.second.empty()) return;
  for (auto& [key, notations] : mmNotations) {
    if (key != NONE) {
      notations.first.insert(commonNotations.first.begin(), commonNotations.first.end());
      notations.second.insert(commonNotations.second.begin(), commonNotations.second.end());
    }
    if (!notations.first.empty() && !notations.second.empty()) Msg(MSG_WARN, pressel_msg::kBREXNotationEntityNotationDefinitions);
  }
}

// Runs on several threads at once, hence const: results and messages go into reading, not into the
// object or the message log. The record is handed over at the very end, so an early return leaves
// the notes but no rule.
void CBrex::ReadObjRule(const CXmlNode& rule, const pressel_brex::CPathTrials& trials, const std::wstring& dmc,
                        pressel_brex::SObjRuleReading& reading) const {
  using namespace pressel_brex;
  const CFileHead* head = mpCFileHead;
  const std::wstring ruleId = sXMLGetAttrib(rule, rsName(kNmId, head));
  const CXmlNode pathNode = pBrexChild(rule, rsName(kNmObjPath, head));
  const std::wstring pathId = sXMLGetAttrib(pathNode, rsName(kNmId, head));
  std::wstring path;
  bool normalised = false;
  const std::wstring norm = sStoredRulePath(pathNode, head, path, normalised);
  if (path.empty()) return;
  const std::wstring flag = sXMLGetAttrib(pathNode, rsName(kNmObjAppl, head));
  const CXmlNodeList values = rule.selectNodes(rsName(kNmObjVal, head));
  // Such a rule neither forbids nor requires its object and lists no values, so there is nothing
  // to check with it.
  if ((flag.empty() || flag == L"2") && values.length() == 0) {
    reading.Note(MSG_DEBUG, pressel_msg::kBREXRuleNotRelevantSkipped, path);
    return;
  }
  if (normalised) reading.Note(MSG_DEBUG, pressel_msg::kBREXRuleXPathDoesntStart, path);
  try {
    const std::wstring unknown = sUnknownXPathFunction(norm);
    // Thrown with the code of a failed evaluation so that the handler below treats both alike.
    if (!unknown.empty()) throw CXmlError(XML_E_XPATH, L"Unregistered function: " + unknown);
    trials.Check(norm);
  } catch (const CXmlError& e) {
    // Other failures are not about the path's wording; they leave this method and end up in the
    // failure of the reading.
    if (e.hrGetCode() != XML_E_XPATH) throw;
    std::wstring reason = e.rsGetText();
    ShrinkWhitespaces(reason);
    std::wstring blankFree = norm;
    RemoveAll(blankFree, L" ");
    bool xpath2 = false;
    if (head->uGetSchemaMajor() >= 4)
      for (const wchar_t* marker : kXPath2Markers) xpath2 = xpath2 || blankFree.find(marker) != std::wstring::npos;
    if (xpath2)
      reading.Note(MSG_WARN, pressel_msg::kBREXRuleXPathVersion2, ruleId.empty() ? norm : L"ID " + ruleId);
    else
      reading.Note(MSG_ERROR, pressel_msg::kBREXRuleXPathInvalidReason, norm, reason);
    return;
  }

  CBrexObjRule record;
  record.msPath = norm;
  record.mvNeededNames = vNeededNames(norm);
  record.mpFirstStep = trials.pStep(norm);
  record.mvSources.push_back(dmc + (ruleId.empty() ? L"" : L" / " + ruleId) + (pathId.empty() ? L"" : L" / " + pathId));
  if (flag == L"0") {
    record.miFlag = 0;
  } else if (flag == L"1") {
    record.miFlag = 1;
  } else if (flag.empty() || flag == L"2") {
    record.miFlag = 2;
  } else {
    std::size_t lead = 0;
    while (lead < flag.size() && flag[lead] >= L'0' && flag[lead] <= L'9') ++lead;
    // Only the leading digits count, so "4x" is read as 4, and a flag without any gives -1. The
    // limits 3 to 5 also keep the conversion to int within range.
    const long long leading = lead == 0 ? -1 : iBoundNumber(flag.substr(0, lead));
    if (moDervoDmc && leading >= 3 && leading <= 5) {
      record.miFlag = static_cast<int>(leading);
    } else {
      reading.Note(MSG_ERROR, pressel_msg::kBREXRuleInvalidFlagXPath, flag, norm);
      record.miFlag = 2;
    }
  }

  const CXmlNode use = pBrexChild(rule, rsName(kNmObjUse, head));
  const CXmlNode refs = use ? pBrexChild(use, rsName(kNmRefs, head)) : CXmlNode();
  std::wstring useText;
  // References take precedence over the text of the element. Several are joined as "code#target /
  // code", the target being left out when empty.
  if (refs) {
    for (const CXmlNode& ref : refs.selectNodes(rsName(kNmRefDm, head))) {
      std::wstring code;
      GetDMCFromNode(ref, code);
      const std::wstring fragment = sXMLGetAttrib(ref, rsName(kNmTarget, head));
      if (!useText.empty()) useText += L" / ";
      useText += code + (fragment.empty() ? L"" : L"#" + fragment);
    }
  } else if (use) {
    useText = use.sText();
  }
  if (useText.empty()) useText = L"---";
  record.mvUses.push_back(useText);

  const std::wstring lower = sToLower(norm);
  std::wstring attributeName;
  // Only whether a name was found matters further on: "//a/@*" gives none, and its values are not
  // held against the predefined ranges.
  if (const std::size_t at = lower.find(L'@'); at != std::wstring::npos)
    for (std::size_t i = at + 1; i < lower.size(); ++i) {
      const wchar_t c = lower[i];
      if (!((c >= L'a' && c <= L'z') || c == L'-' || c == L'.')) break;
      attributeName += c;
    }
  const bool predefined = mpRun != nullptr && mpRun->oIsTocPM() && !attributeName.empty() &&
                          CTag::oIsBrexAttrRangePredefined(head, norm);
  const std::wstring& val1Name = rsName(kNmVal1, head);
  const std::wstring& val2Name = rsName(kNmVal2, head);
  auto warnBound = [&](DWORD id, const std::wstring& value) { reading.Note(MSG_WARN, id, value, norm); };

  bool stored = false;
  for (const CXmlNode& value : values) {
    const std::wstring form = sXMLGetAttrib(value, rsName(kNmValType, head));
    const bool single = oCompEqualNoCase(form, rsName(kNmSingle, head));
    const bool range = oCompEqualNoCase(form, rsName(kNmRange, head));
    const bool pattern = oCompEqualNoCase(form, rsName(kNmPattern, head));
    if (!single && !range && !pattern) {
      reading.Note(MSG_ERROR, pressel_msg::kBREXAttributeValueWrongType, form, norm);
      continue;
    }
    std::wstring v1 = sXMLGetAttrib(value, val1Name);
    // The name can be empty, in which case there is no second attribute to ask for and v2 stays
    // empty.
    std::wstring v2 = val2Name.empty() ? std::wstring() : sXMLGetAttrib(value, val2Name);
    if (pattern) {
      // Told whatever BREX it is in: without the pattern the rule's other
      // values alone decide.
      CBrexPattern compiled(v1);
      if (!compiled.oIsValid()) {
        reading.Note(MSG_WARN, pressel_msg::kBREXRuleInvalidRegularExpression, v1.empty() ? L"---" : v1, norm, record.mvSources.front(), true);
        continue;
      }
      (record.miFlag == 0 ? record.msetPatternsForbidden : record.msetPatterns).insert(std::move(compiled));
      stored = true;
      continue;
    }
    if (range && head->uGetSchemaMajor() >= 4) {
      if (v1.find(L'|') != std::wstring::npos) {
        reading.Note(MSG_WARN, pressel_msg::kBrexRangeWithPipes);
        continue;
      }
      // Here both bounds may stand in one attribute: "pf01~pf05" becomes "pf01" and "pf05". The
      // upper bound has to be copied before v1 is cut. This comes ahead of the tests for empty
      // bounds, so "~pf05" is reported by them.
      if (const std::size_t tilde = v1.find(L'~'); tilde != std::wstring::npos) {
        v2 = v1.substr(tilde + 1);
        v1.resize(tilde);
      }
    }
    // The range check.
    if (v1.empty()) {
      reading.Note(MSG_ERROR, pressel_msg::kBREXAttributeValueValueEmpty, val1Name, norm);
      continue;
    }
    if (range && v2.empty()) {
      reading.Note(MSG_ERROR, pressel_msg::kBREXAttributeValueValueEmpty, val2Name, norm);
      continue;
    }
    if (single && !v2.empty()) reading.Note(MSG_WARN, pressel_msg::kBREXAttributeValueValue2, val2Name, norm);
    std::wstring prefix1, number1, prefix2, number2;
    SplitBrexValue(v1, prefix1, number1);
    SplitBrexValue(v2, prefix2, number2);
    long long lower = iBoundNumber(number1);
    // A single value is a range of one, so the steps below need no case of their own for it.
    long long upper = range ? iBoundNumber(number2) : lower;
    if (predefined) {
      reading.oRangeWarned |= oCheckBrexBound(head, moFinal, prefix1, number1, norm, warnBound);
      if (range) reading.oRangeWarned |= oCheckBrexBound(head, moFinal, prefix2, number2, norm, warnBound);
    }
    if (range) {
      if (prefix1 != prefix2) {
        reading.Note(MSG_ERROR, pressel_msg::kBREXAttributeValueDivergentValues, v1, v2, norm);
        continue;
      }
      // Only the numbers change places. The expansion uses the common prefix and the greater
      // width, so the order of v1 and v2 no longer matters to it.
      if (upper < lower) {
        reading.Note(MSG_WARN, pressel_msg::kBREXAttributeValueValuesSwapped, v1, v2, norm);
        std::swap(lower, upper);
      }
      // Keeps the expansion below bounded: 0 to 9999 is exactly 10000 values and passes, 0 to
      // 10000 is refused.
      if (lower >= 0 && upper - lower >= kMaxRangeValues) {
        reading.Note(MSG_ERROR, pressel_msg::kBREXAttributeValueDivergentValues, v1, v2, norm);
        continue;
      }
    }
    std::vector<std::wstring> expanded;
    if (lower == -1 || lower == upper) {
      expanded.push_back(v1);
    } else {
      // Zeros lost in the conversion are put back behind the prefix: "pf08" to "pf11" has width 4,
      // so 9 becomes "pf9" and then "pf09". Without them the values would not equal those in the
      // modules.
      const std::size_t width = std::max(v1.size(), v2.size());
      for (long long n = lower; n <= upper; ++n) {
        std::wstring text = prefix1 + std::to_wstring(n);
        if (text.size() < width) text.insert(prefix1.size(), width - text.size(), L'0');
        expanded.push_back(std::move(text));
      }
    }
    const std::wstring text = value.sText();
    // The part before the first bar is the description and the rest a remark: "Red | for warnings"
    // gives "Red" and "for warnings". Without a bar all of it is description.
    const std::size_t bar = text.find(L'|');
    const std::wstring description = sTrimBlanks(text.substr(0, bar));
    const std::wstring remark = bar == std::wstring::npos ? std::wstring() : sTrimBlanks(text.substr(bar + 1));
    CBrexObjRule::MValues& target = record.miFlag == 0 ? record.mmValuesForbidden : record.mmValues;
    DWORD warning = 0;
    const std::wstring presentation = sBrexPresentation(description, prefix1, norm, warning);
    if (warning != 0) reading.Note(MSG_WARN, warning, description, norm);
    // A range's values come in ascending order: each is entered behind the one before.
    CBrexObjRule::MValues::MTable& table = target.rOwnTable();
    auto behind = table.end();
    for (const std::wstring& item : expanded) {
      // The hinted try_emplace returns just the position, not whether it inserted, so a duplicate
      // shows by the unchanged size. It is reported, and the later description and remark replace
      // the earlier ones.
      const std::size_t before = table.size();
      const auto entry = table.try_emplace(behind, item);
      if (table.size() == before) reading.Note(MSG_ERROR, pressel_msg::kBREXAttributeValueDuplicateValue, item, norm);
      entry->second = {presentation, remark};
      behind = std::next(entry);
      stored = true;
    }
  }
  // Values were listed but none could be used. Stored without them, the rule would mean something
  // else than written; a rule that lists none at all does get stored.
  if (values.length() != 0 && !stored) return;
  reading.record = std::move(record);
}

// Called in module order on one thread. Notes are written before a failure is thrown again, so
// that what was found up to that point is still told; the failure then ends the reading of the
// module.
void CBrex::StoreObjRule(eModType type, pressel_brex::SObjRuleReading& reading, bool& rangeWarned) {
  const bool system = mpCFileHead->oIsSystemFile();
  for (const pressel_brex::SObjRuleReading::SNote& note : reading.vNotes)
    if (note.oAlways)
      rCGetMsgInst().Write(note.eType, MsgId{note.uId}, note.sP1, note.sP2, note.sP3);
    else
      WriteMsg(system, note.eType, note.uId, note.sP1.c_str(), note.sP2.c_str(), note.sP3.c_str());
  if (reading.failure) std::rethrow_exception(reading.failure);
  rangeWarned |= reading.oRangeWarned;
  if (!reading.record) return;
  MObjRules& rules = mmObjRules[type];
  const std::wstring& path = reading.record->msPath;
  auto found = rules.find(path);
  if (found == rules.end()) {
    // The key is a reference into the record being moved. This works because a pair builds its key
    // before its value, so the path is copied while the record still holds it.
    rules.emplace(path, std::move(*reading.record));
  } else {
    Msg(MSG_WARN, pressel_msg::kBREXRuleXPathDefinedMultiple, path);
    // A path occurs once per module type; a further rule for it is merged into the one already
    // stored.
    MergeBrexRules(found->second, *reading.record);
  }
}
