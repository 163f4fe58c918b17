// Business rules: one BREX module of a run with its structure and notation
// rules (CBrex), one structure object rule (CBrexObjRule), the check of a
// module against the rules, the annotation of written module XML, the
// preview copy and the units of measure.
//
// A CBrex is made and parsed on the publishing thread while the data set
// collects the inputs, then its cascade is evaluated and merged; afterwards
// it is only read: the checks and the annotation are const and may run on
// any number of threads at once without a lock.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fundel/message_writer.h"
#include "helpers/default_brex.h"
#include "input/file_head.h"
#include "pressel/id_status.h"
#include "win/types.h"
#include "xml/document_paths.h"
#include "xml/node.h"

class CXmlDocument;
class CPubMainBase;

struct _xmlRegexp;
namespace pressel_brex {
class CDocumentsAhead;
class CPathTrials;
struct SObjRuleReading;
}

// A value pattern of a structure rule: an XML Schema regular expression that
// the whole value must match, compiled once; the copies of a rule share the
// compiled form, which is only read.
class CBrexPattern {
 public:
  explicit CBrexPattern(const std::wstring& text);
  const std::wstring& rsGetText() const { return msText; }
  // False when the text is empty or no regular expression.
  bool oIsValid() const { return mpCompiled != nullptr; }
  // True when the whole value matches; never for an invalid pattern.
  bool oMatches(const std::wstring& value) const;
  bool operator<(const CBrexPattern& other) const { return msText < other.msText; }

 private:
  std::wstring msText;
  std::shared_ptr<_xmlRegexp> mpCompiled;
};

// The values of a structure object rule, value to (description, remark).
// Copies share one table until one of them is changed: a BREX takes over
// the rules of its parents and of its common context once per module type,
// and most of them are never changed after that.
class CBrexValues {
 public:
  using MTable = std::map<std::wstring, std::pair<std::wstring, std::wstring>>;
  using const_iterator = MTable::const_iterator;

  bool empty() const { return rTable().empty(); }
  std::size_t size() const { return rTable().size(); }
  std::size_t count(const std::wstring& value) const { return rTable().count(value); }
  const_iterator find(const std::wstring& value) const { return rTable().find(value); }
  const MTable::mapped_type& at(const std::wstring& value) const { return rTable().at(value); }
  const_iterator begin() const { return rTable().begin(); }
  const_iterator end() const { return rTable().end(); }

  // The entry of the value, made when missing; the table becomes this
  // copy's own first.
  MTable::mapped_type& operator[](const std::wstring& value) { return rOwnTable()[value]; }
  std::size_t erase(const std::wstring& value);
  // The table as this copy's own, to be changed.
  MTable& rOwnTable();
  // Takes the other's entries over, the other's texts where both have a
  // value; the other's table is shared where the result equals it.
  void TakeOver(const CBrexValues& other);

 private:
  const MTable& rTable() const;
  std::shared_ptr<MTable> mpTable;  // null: empty
};

// One structure object rule: the rules of one object path, merged from every
// rule that names the path.
class CBrexObjRule {
 public:
  // Value to (description, remark).
  using MValues = CBrexValues;

  std::wstring msPath;                       // the normalised object path
  std::vector<std::string> mvNeededNames;    // names a module needs for the path to select anything ("@" attributes)
  std::shared_ptr<const CXmlFirstStep> mpFirstStep;  // the path's first step for the walk of a module (shared by copies)
  std::vector<std::wstring> mvSources;       // "DMC / rule id / path id" per contributing rule
  std::vector<std::wstring> mvUses;          // object-use text per contributing rule
  int miFlag = 2;                            // 0 must not occur, 1 must occur, 2 may occur
  MValues mmValues;                          // allowed values
  MValues mmValuesForbidden;                 // forbidden values (rules with flag 0)
  std::set<CBrexPattern> msetPatterns;           // allowed patterns (rules with a flag other than 0)
  std::set<CBrexPattern> msetPatternsForbidden;  // forbidden patterns (rules with flag 0)

  // The value is among the allowed values or matches an allowed pattern.
  bool oIsAllowed(const std::wstring& value) const;
  // The value is among the forbidden values or matches a forbidden pattern.
  bool oIsForbidden(const std::wstring& value) const;
};

class CBrex {
 public:
  using MObjRules = std::map<std::wstring, CBrexObjRule>;
  // Allowed notation names, forbidden notation names (lower case).
  using PNotations = std::pair<std::set<std::wstring>, std::set<std::wstring>>;

  // Defect bits.
  static constexpr DWORD guDefectLoad = 1;       // loading or reading failed
  static constexpr DWORD guDefectMissing = 2;    // the parent BREX is not in the run
  static constexpr DWORD guDefectReference = 4;  // no valid target, or the target is no BREX

  // The head is not owned; it must outlive the object. The run (null: none)
  // is the one whose inputs, kind and cores the reading asks.
  explicit CBrex(const CFileHead* head, CPubMainBase* run = nullptr);
  // Not copied: the data set holds each BREX once and others point to it.
  CBrex(const CBrex&) = delete;
  CBrex& operator=(const CBrex&) = delete;

  // Loads and reads the module. Never throws (a stop of the run excepted):
  // failures are messages and defect bits, seen in oIsParsed and
  // oIsBrexDefect. The document comes from documents when given (loaded
  // ahead beside the modules before it).
  void Parse(pressel_brex::CDocumentsAhead* documents = nullptr);

  const CFileHead* pGetFileHead() const { return mpCFileHead; }
  const CDMStatus* pCGetStatus() const { return &mCStatus; }
  DWORD uGetIssDate() const { return mCStatus.uGetIssDate(); }
  const std::wstring& rsGetInfoname() const { return mCStatus.rsGetInfoname(); }
  const std::wstring& rsGetTechname() const { return mCStatus.rsGetTechname(); }
  // The file head's DMC (empty for a head without one).
  const std::wstring& rsGetDMC() const;
  const std::wstring& rsGetFile() const { return mpCFileHead->rsGetFile(); }
  const std::wstring& rsGetFileComplete() const { return mpCFileHead->rsGetFileComplete(); }
  bool oIsFinalBrex() const { return moFinal; }
  bool oIsStartBrex() const { return moStart; }
  bool oIsParsed() const { return moParsed; }
  bool oHasBrexPLV() const { return moDervoDmc || moDervoCascade; }
  bool oIsBrexDefect() const { return muDefect != 0; }
  DWORD uGetDefect() const { return muDefect; }
  // The DM key of the parent BREX until the cascade is evaluated.
  const std::wstring& rsGetBrexRef() const { return msBrexRef; }
  const std::map<eModType, MObjRules>& rmGetObjRules() const { return mmObjRules; }
  const std::map<eModType, PNotations>& rmGetNotations() const { return mmNotations; }
  // What this BREX lacks: the schema it could not be read without, or the
  // parent BREX its chain stops at (empty when nothing), and the folders it
  // was looked for in.
  const std::wstring& rsGetMissing() const { return msMissing; }
  const std::wstring& rsGetMissingWhere() const { return msMissingWhere; }

  // Takes over the rules of the chain of parent BREX modules (found in the
  // run's data set); start names this BREX in the messages. A parent whose
  // evaluation is under way (a reference cycle) is taken as it stands.
  void EvalCascade(const std::wstring& start);
  // Removes values and notations that are both allowed and forbidden.
  void MergeCascade();

  // Checks the module below node (its document element) against the rules
  // of its type: notations of its entities (entity name to notation name),
  // then the structure rules. The OR of the finding bits (0x08 to 0x200).
  // A path the DOM refuses throws CXmlError; findings written stay written.
  DWORD uCheckDM(const CXmlNode& node, const std::map<std::wstring, std::wstring>& entityNotations,
                 eModType type) const;
  DWORD uCheckDmNotations(eModType type, eMessageType msgType,
                          const std::map<std::wstring, std::wstring>& entityNotations) const;
  DWORD uCheckDmStructRules(const CXmlNode& node, eModType type, eMessageType msgType) const;

  // Annotates the module's output DOM (its document element) with the value
  // descriptions of the rules of the type, and unit symbols with their
  // display forms. A failing DOM call throws CXmlError.
  void WriteDM(const CXmlNode& node, eModType type) const;
  // Writes the BREX file, validated, for the HTML preview into the work
  // folder; false (with a message) when it could not.
  bool oWriteForPreview() const;

  // Writes the message through the hub unless systemFile is set.
  static void WriteMsg(bool systemFile, eMessageType type, DWORD id, const wchar_t* p1 = nullptr,
                       const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);

 private:
  void ParseBrexRef(const CXmlNode& idStatus);
  // Notes a missing parent BREX, looked for among the run's inputs.
  void NoteMissingParent(const std::wstring& key);
  // The module's status, its parent reference and its rules from its document.
  void ParseDocument(const CXmlDocument& doc, const std::wstring& dmc);
  void FixOfficialBrexBugs(const CXmlNode& content, const std::wstring& dmc) const;
  void ParseContextRules(const CXmlNode& content, const std::wstring& dmc);
  // Reads one object rule into reading, its messages kept there: any
  // number of rules at once.
  void ReadObjRule(const CXmlNode& rule, const pressel_brex::CPathTrials& trials, const std::wstring& dmc,
                   pressel_brex::SObjRuleReading& reading) const;
  // Writes the reading's messages and stores its record for the type.
  void StoreObjRule(eModType type, pressel_brex::SObjRuleReading& reading, bool& rangeWarned);
  // The rules become the base's with them merged in.
  static void AddBaseRules(MObjRules& own, const MObjRules& base);
  // The base's rules with those given merged in (copied, the given ones left as they are).
  static MObjRules mMergedRules(const MObjRules& base, const MObjRules& rules);
  static void MergeBrexRules(CBrexObjRule& base, const CBrexObjRule& rule);
  void WriteDMForModType(const CXmlNode& node, eModType type) const;
  void Msg(eMessageType type, DWORD id, const std::wstring& p1 = std::wstring(),
           const std::wstring& p2 = std::wstring(), const std::wstring& p3 = std::wstring()) const;

  const CFileHead* mpCFileHead;
  CPubMainBase* mpRun;
  CDMStatus mCStatus;
  std::wstring msBrexRef;
  bool moFinal = false;
  bool moStart = true;
  bool moParsed = false;
  bool moDervoDmc = false;
  bool moDervoCascade = false;
  bool moInCascade = false;  // the cascade of this BREX is being evaluated
  DWORD muDefect = 0;
  std::wstring msMissing;
  std::wstring msMissingWhere;
  std::map<eModType, MObjRules> mmObjRules;
  std::map<eModType, PNotations> mmNotations;
};

// The business rules the status's BREX reference names, once they parsed;
// null before or without them.
const CBrex* pCGetParsedBrex(const CDMStatus& status);
// True when the status's BREX reference failed (uGetBrexErr) or the rules it
// names are defect.
bool oIsBrexDefect(const CDMStatus& status);

// False for the runs that check no module against business rules (an HTML
// preview, a production run of the KORLA edition); true without a run.
bool oRunChecksBusinessRules(const CPubMainBase* run);

class CFileList;
// For a run that took no BREX module although its inputs hold BREX modules
// or modules that reference one (the BREX files are taken only with a BREX
// of the catalogue's BREX folder): one warning that names the referenced
// BREX missing from the inputs (else the folder), the folder, and that no
// module is checked.
void WriteBrexNotCollectedNote(const CPubMainBase* run, const CFileList& list, const std::wstring& brexFolder);

// The 1272 unit symbols of the quantity-unit attribute, ordered by byte
// value; built at its first use (safe from any thread), read-only afterwards.
const std::set<std::string>& gsetUnitsOfMeasure();
// True when the symbol is in the dictionary (exact, case-sensitive).
bool oIsKnownUnit(const std::wstring& symbol);
// True when name is the quantity-unit attribute of the head's vocabulary and
// value is no project unit code ("um" and two digits).
bool oIsUnitSymbol(const std::wstring& name, const std::wstring& value, const CFileHead* head);
// The display form of a unit symbol (degree sign, superscripts, products).
std::wstring sGetUnitDisplay(const std::wstring& symbol);
