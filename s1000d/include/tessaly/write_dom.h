// The XML editing engine of the module writer (input kind 4): loads an XML
// module with its schema and writes the edited output while it walks the
// document. Only the members the writer front calls exist so far; ParseEdit
// throws CVXExceptionA 39055 until the editing is built.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tessaly/writer.h"

class CQuirevoWriteDOM {
 public:
  void SetAttlist(const std::set<std::string>* attlist) { mpSetAttlist = attlist; }
  // One folder; a later call replaces it.
  void AddSearchDir(const char* folder) { msSearchDir = folder ? folder : ""; }
  void Init(const SIniParsS1000DToXML& settings, const std::string& outputFolder, const std::string& language);
  // Stores the data and, when it is not null, the value in its first field.
  void InitApplic(CApplicData* applic, unsigned long value);
  // The arguments of the front's ParseEdit but the one dropping white data.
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
                 bool stylesheet, bool frameMaker, bool foldoutsInline);

  const std::string& rsGetSearchDir() const { return msSearchDir; }
  const std::string& rsGetLanguage() const { return msLanguage; }
  CApplicData* pGetApplic() const { return mpApplic; }

 private:
  SIniParsS1000DToXML mSettings;
  std::string msOutputFolder;
  std::string msLanguage;
  std::string msSearchDir;
  CApplicData* mpApplic = nullptr;
  const std::set<std::string>* mpSetAttlist = nullptr;
};
