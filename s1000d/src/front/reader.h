// The module reader front: reads one S1000D data module at a time, through
// the SGML parser (SGML, or XML in the parser's XML mode) or through the XML
// document layer, and hands back its module information.
//
// A front of a type other than 4 holds the process-wide parser lock from its
// construction to its destruction: a second thread that constructs one waits
// until the first is destroyed, while the owning thread may construct more.
// A front of type 4 takes no lock. One front serves one thread at a time.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "records.h"

class CParserEnviron;
class CQuirevoReadXML;
class CQuirevoReadDOM;
class CApplicData;
class CXmlNode;

// The library's own file name, "Tessaly.dll".
extern const char* gpcDllNameTessaly;

// Settings: the two lists that select parts of the module's own DMC.
struct SIniParsS1000D {
  std::vector<std::string> mvsList1;
  std::vector<std::string> mvsList2;
};

// Where one IPC field lies and how its value is stored.
struct SIpcFieldDef {
  std::int32_t miIndex = 0;  // key of the value in a CSN row
  std::int32_t miKind = 0;   // 3, 4 catalogue sequence numbers; 5, 6 references; 7 untrimmed text
  std::string msText1;
  std::string msText2;
  // "@name", "path/@name" or "path", relative to the CSN or ISN element.
  std::string msLocation;
};

// Element name ("CSN", "ISN") to field name to definition.
using IpcFieldDefMap = std::map<std::string, std::map<std::string, SIpcFieldDef>>;

namespace tessaly_detail {
// Hands the results of a reader out as GetModuleInfo says (both readers).
template <class TReader>
void HandOut(const TReader& reader, SModuleInfo& info, std::vector<std::string>& entityNames,
             std::vector<SEntity>& entities, std::vector<std::string>& targetIds, std::vector<SXREFTarget>& targets,
             std::vector<std::string>& supplyIds, std::vector<SSplySeqiSpre>& supplies,
             std::vector<std::string>& csnRefKeys, std::vector<SCsnRef>& csnRefs, std::vector<SRefdm>& refdms,
             std::vector<SXREF>& xrefs);
}  // namespace tessaly_detail

class CQuirevoReadBase {
 public:
  static const DWORD uChapNumLevels = 7;

  // Type 1: SGML; 4: the XML document layer (no lock); other: XML through
  // the SGML parser. The value is not used.
  CQuirevoReadBase(DWORD type, DWORD value);
  ~CQuirevoReadBase();
  CQuirevoReadBase(const CQuirevoReadBase&) = delete;
  CQuirevoReadBase& operator=(const CQuirevoReadBase&) = delete;

  // SGML parser only (type 4 ignores it).
  void AddCatalog(const char* path);
  // A search folder of the SGML parser; for type 4 the folder in which schema
  // locations with a folder part are resolved (the last call wins).
  void AddSearchDir(const char* folder);
  // Copies the settings and keeps the pointer to the IPC definitions (null
  // or empty: none); the map must outlive the parses.
  void Init(const SIniParsS1000D& settings, IpcFieldDefMap* ipcDefs);
  // Type 4 only: attaches the caller's applicability data.
  void InitApplic(CApplicData* applic, DWORD value);
  // Reads one module. chapter is the caller's running chapter counter;
  // ipcFlag ends true when the module is an IPC module and no IPC field
  // definitions were given. upperNotations concerns type 4 only. displayName
  // (may be null) stands for the path in messages. Throws CVXExceptionA on
  // parse errors (and CXmlError for failures of the XML layer, type 4).
  void Parse(const char* file, DWORD& chapter, bool& ipcFlag, bool upperNotations, const char* displayName);
  // The results of the last parse; entity names and records, the cross
  // references and the vectors of SModuleInfo are replaced, the other
  // vectors appended to (targets, supplies and CSN references by ID).
  void GetModuleInfo(SModuleInfo& info, std::vector<std::string>& entityNames, std::vector<SEntity>& entities,
                     std::vector<std::string>& targetIds, std::vector<SXREFTarget>& targets,
                     std::vector<std::string>& supplyIds, std::vector<SSplySeqiSpre>& supplies,
                     std::vector<std::string>& csnRefKeys, std::vector<SCsnRef>& csnRefs,
                     std::vector<SRefdm>& refdms, std::vector<SXREF>& xrefs);
  // Always empty.
  const std::vector<SParserErrMsg>& GetParserErrors() const;
  bool oIsDMODULE() const;

  // The kind of a type attribute value or, with bElementName, of an element name.
  static tessaly::eXREFType eGetXRefType(const std::string& text, bool bElementName);
  // Chapter numbering on uChapNumLevels counters. IncrChapNum ignores a
  // level outside 1 to 7.
  static void InitChapNum(std::vector<DWORD>& levels);
  static void IncrChapNum(std::vector<DWORD>& levels, DWORD level);
  static void ResetChapNum(std::vector<DWORD>& levels);
  static std::string sGetChapNum(const std::vector<DWORD>& levels);
  // Quality-assurance flags of an element name and type value, or of a QA node.
  static DWORD uParseQA(const char* elementName, const std::string& type);
  static DWORD uParseQA(const CXmlNode& node);
  // Fills a non-empty text shorter than the width with blanks.
  static void AppendBlanks(std::string& text, int width);
  // Appends one SRefdm per entry, in key order.
  static void ConvertRefdmMap(const std::map<std::string, std::set<std::string>>& refdms,
                              std::vector<SRefdm>& out);

 private:
  std::unique_ptr<CParserEnviron> mpCEnviron;
  std::unique_ptr<CQuirevoReadXML> mpCReadXML;
  std::unique_ptr<CQuirevoReadDOM> mpCReadDOM;
};
