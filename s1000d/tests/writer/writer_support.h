// Runs the module writer over modules written for one test, with the
// caller's records built in the test, and checks outputs with libxml2.
#pragma once

#include <string>
#include <vector>

#include "temp_folder.h"
#include "writer/writer.h"

// The caller's records and switches of one ParseEdit call.
struct SWriterCall {
  std::string moduleCode = "X";
  std::string title1 = "Main gear";
  std::string title2 = "Description";
  std::string moduleText;
  std::vector<SFigure> figures;
  std::vector<std::string> entityNames;
  std::vector<SEntity> entities;
  std::vector<std::string> targetIds;
  std::vector<SXREFTarget> targets;
  std::vector<SXREF> xrefs;
  std::vector<std::string> missing;
  std::vector<std::string> referencedIds;
  std::vector<std::string> nameCodes;
  std::vector<SRefDmName> names;
  std::vector<SFoldout> foldouts;
  std::vector<std::string> supplyIds;
  std::vector<SSplySeqiSpre> supplies;
  std::vector<std::string> csnRefKeys;
  std::vector<SCsnRef> csnRefs;
  std::vector<std::string> typeCodes;
  std::vector<eModTypes> types;
  DWORD chapter = 4;
  bool stylesheet = false;
  bool dropWhite = false;
  bool frame = false;
  bool foldoutsInline = false;

  void Run(CQuirevoWriteBase& front, const std::string& file);
};

// The writer's fixture catalogue of the kind (1 SGML, other XML).
std::string sWriterCatalog(unsigned long kind);
// A module of the writer's document type: the declaration (with the
// entities given as internal subset text) and the body.
std::string sWriterModule(const std::string& body, const std::string& subset = "", bool xml = false);
// The text with every CR LF turned into LF.
std::string sLf(const std::string& text);
// True when libxml2 reads the text as well-formed XML; else the message.
bool oIsWellFormed(const std::string& text, std::string* message = nullptr);

// One front of a kind with the fixture catalogue and a temporary output folder.
class CWriterRun {
 public:
  explicit CWriterRun(unsigned long kind = 1, const SIniParsS1000DToXML& settings = {});
  // Writes the module as "<name>.sgm" (".xml" for kinds other than 1),
  // converts it and returns the output file's text ("" when absent). Every
  // output found is checked well-formed.
  std::string sConvert(const std::string& module, SWriterCall& call, const std::string& name = "DMC-X");
  std::string sOutputPath(const std::string& file) const { return mCDir / ("out/" + file); }
  std::string sRead(const std::string& file) const;
  CQuirevoWriteBase& rFront() { return mCFront; }
  const CTempFolder& rDir() const { return mCDir; }

 private:
  unsigned long muKind;
  CTempFolder mCDir;
  CQuirevoWriteBase mCFront;
};

extern const char* const gpcXmlHead;
