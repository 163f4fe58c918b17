// Applicability statements of the modules read by the XML module reader: an
// identifier for every statement, which ones are referenced, the selection
// list in German or English and the inline statements for the module writer.
//
// The caller creates the object and attaches it to a reader (InitApplic) and
// a writer. Texts are 8-bit (Latin-1). One thread at a time.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "win/types.h"
#include "xml/node.h"

struct SApplicRange {
  std::string sFrom;
  std::string sTo;
  void Read(const CXmlNode& element);
  void AddTexts(std::vector<std::string>& texts, int language) const;
  bool operator==(const SApplicRange& other) const { return sFrom == other.sFrom && sTo == other.sTo; }
};

struct SApplicVersion {
  std::string sVersion;
  std::vector<SApplicRange> vRanges;
  void Read(const CXmlNode& element);
  void AddTexts(std::vector<std::string>& texts, int language) const;
  bool operator==(const SApplicVersion& other) const {
    return sVersion == other.sVersion && vRanges == other.vRanges;
  }
};

struct SApplicModel {
  std::string sModel;
  std::vector<SApplicVersion> vVersions;
  std::vector<std::string> vsNsn;
  std::vector<std::string> vsMfc;
  std::vector<std::string> vsPnr;
  std::vector<SApplicRange> vSerialRanges;
  std::vector<std::string> vsTechConds;
  void Read(const CXmlNode& element);
  void AddTexts(std::vector<std::string>& texts, int language) const;
  bool operator==(const SApplicModel& other) const = default;
};

struct SApplic {
  bool bInStatus = false;
  bool bUsed = false;
  std::string sXml;  // content statements only
  std::vector<std::string> vsTexts;
  std::string sId;
  std::string sType;
  std::vector<SApplicModel> vModels;
  void Read(const CXmlNode& element);
  void BuildTexts(int language);
  // Equal type and models; the other members do not take part.
  bool operator==(const SApplic& other) const { return sType == other.sType && vModels == other.vModels; }
};

class CApplicData {
 public:
  void SetInit(DWORD value) { muInit = value; }
  // Collects the statements of a module's root element and marks the
  // referenced ones; statements of earlier modules stay.
  void ReadFromModule(const CXmlNode& root);
  void AddApplic(const CXmlNode& applic, bool bInStatus);
  // Identifier of the first stored statement equal to the one given; a
  // process-wide empty text when there is none.
  const std::string& rsFindEqual(const SApplic& applic) const;
  const std::string& rsGetIdOfApplic(const CXmlNode& applic) const;
  // The next content statement as an element carrying its identifier; null
  // after the last (the next call starts again). Throws CVXExceptionA 39031
  // when the stored XML does not load.
  CXmlNode pGetNextInlineApplic();
  // Writes the selection list of the used statements (language 1 German,
  // other English); nothing when no statement is used. Apostrophes, "<" and
  // bare "&" in identifiers and texts are written as character references.
  void WriteApplicSel(FILE* out, int language);

  const std::vector<SApplic>& rvGetApplics() const { return mvApplic; }

 private:
  DWORD muInit = 0;
  DWORD muIdCount = 0;
  std::vector<SApplic> mvApplic;
  std::int32_t miCursor = -1;
};
