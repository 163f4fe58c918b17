// Services shared by the steps of the publication fill: the grouping of
// modules and publication-module entries with the title suffixes of their
// groups, and the description of a PDF data file; the MD5 hashes of output
// files are helpers/file_hashes.h's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "helpers/file_hashes.h"

class CMod;
class CTocEntryTOC;

class CDBModList;
using TModGroupMap = std::map<std::wstring, CDBModList>;
class CDBTocList;
using TTocGroupMap = std::map<std::wstring, CDBTocList>;

// A list of modules of one TOC level.
class CDBModList : public std::vector<CMod*> {
 public:
  // Groups the modules by model, system difference, system and section
  // (sorted by DMC first) with the flag, else by assembly code ("-" + code).
  void GroupModsBySNS(bool bySystem, TModGroupMap& groups);
};

// A list of publication-module entries.
class CDBTocList : public std::vector<CTocEntryTOC*> {
 public:
  // Groups the entries by their codes with the third part's last two
  // characters as "xx" (sorted by code first with the flag); a code of
  // fewer than three parts is its own key.
  void GroupTocsByCode(bool sortFirst, TTocGroupMap& groups);
};

// " - " + the common start of the members' tech names (or titles): up to
// the first comma with the flag, else up to the first blank with " ...";
// empty when the members share none.
std::wstring sGetModGroupTitle(const std::vector<CMod*>& mods, bool comma);
std::wstring sGetTocGroupTitle(const std::vector<CTocEntryTOC*>& entries, bool comma);

// The date a PDF file is stored with: the first that is not 0 of its
// modification date, its creation date (both from its information
// dictionary) and the file's time.
double dGetPdfDbDate(double modified, double created, double fileTime);

// The title, ", " when both are given, "by " + the author when there is one.
std::string sGetPdfDescription(const std::string& title, const std::string& author);
