// The module writer front: turns one S1000D data module per call into module
// XML (".xml") or FrameMaker structured XML (".fxml"), numbering chapters,
// figures and tables and enriching references with what a reader pass over
// the publication collected.
//
// Kind 1 reads SGML, kind 4 edits XML through the XML editing engine, every
// other kind reads XML through the SGML parser. A front of a kind other than
// 4 holds the process-wide parser lock from its construction until the last
// copy sharing its engine is destroyed. One front serves one thread.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "records.h"

class CParserEnviron;
class CQuirevoWriteXML;
class CQuirevoWriteDOM;
class CApplicData;

// Settings of the writer.
struct SIniParsS1000DToXML {
  bool moGraphicsByType = false;   // GRAPHIC files lie in "../<EXT>/"
  bool moMarkMissingDm = false;    // DEFECT='TRUE' on references to missing modules
  bool moMarkMissingXRef = false;  // DEFECT='TRUE' on references to missing targets
  std::string msSymbolPath;        // folder of SYMBOL and inline files
  std::string msGraphicPath;       // folder of GRAPHIC files unless by type
  std::string msStylesheet;        // href of the stylesheet instruction
};

class CQuirevoWriteBase {
 public:
  explicit CQuirevoWriteBase(unsigned long kind);
  // Copies share the engine and the lock; the last one releases them.
  CQuirevoWriteBase(const CQuirevoWriteBase& other);
  CQuirevoWriteBase& operator=(const CQuirevoWriteBase& other);
  ~CQuirevoWriteBase();

  // Adds the catalogue and reads "ATTLIST_Uppercase.txt" from ../xml beside
  // its folder (kind 4: the argument is the folder). False when the list
  // file cannot be opened; the catalogue is added all the same.
  bool AddCatalog(const char* catalog);
  void AddSearchDir(const char* folder);
  void Init(SIniParsS1000DToXML& settings, const std::string& outputFolder, const std::string& language);
  // Kind 4 only.
  void InitApplic(CApplicData* applic, unsigned long value);
  // Converts one module into the output folder. Throws CVXExceptionA 39018
  // (output not creatable), 37800 (BOARDNO not an entity), 39036 (parser
  // error; kind 4: 39092, 39014, 39031 for the schema and the load),
  // std::out_of_range (a foldout beyond the list); the output file is then
  // absent. Kind 4 ignores dropWhiteData.
  void ParseEdit(const char* file, const std::string& moduleCode, const std::string& title1,
                 const std::string& title2, const std::string& moduleText, const std::vector<SFigure>& figures,
                 const std::vector<std::string>& entityNames, const std::vector<SEntity>& entities,
                 const std::vector<std::string>& targetIds, const std::vector<SXREFTarget>& targets,
                 const std::vector<SXREF>& xrefs, const std::vector<std::string>& missingModules,
                 const std::vector<std::string>& referencedIds, const std::vector<std::string>& nameCodes,
                 const std::vector<SRefDmName>& names, const std::vector<SFoldout>& foldouts,
                 const std::vector<std::string>& supplyIds, const std::vector<SSplySeqiSpre>& supplies,
                 const std::vector<std::string>& csnRefKeys, const std::vector<SCsnRef>& csnRefs,
                 std::vector<std::string> typeCodes, std::vector<eModTypes> types, DWORD& chapter,
                 bool stylesheet, bool dropWhiteData, bool frameMaker, bool foldoutsInline);
  // Always false.
  bool oParseFile(const char* file, const std::string& output);

  static std::string sGetModType(eModTypes type);

 private:
  std::shared_ptr<CParserEnviron> mpCEnviron;
  std::shared_ptr<CQuirevoWriteXML> mpCWriteXML;
  std::shared_ptr<CQuirevoWriteDOM> mpCWriteDOM;
  std::set<std::string> mSetAttlist;
};
