// What both writer engines know of the module they write, made by the front
// from its arguments: the code and titles, the figures and foldouts, and the
// lookups made from the reader pass's parallel lists; and the output file's
// name and opening lines, alike for both engines.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "records.h"

struct SWriteModuleData {
  std::string msModuleCode;
  // The titles and the module text escaped for markup.
  std::string msTitle1, msTitle2, msModuleText;
  const std::vector<SFigure>* mpvFigures = nullptr;  // the caller's, for the write's duration
  std::vector<SFoldout> mvFoldouts;
  std::vector<SXREF> mvXrefs;
  // Key i goes with record i; of a key given twice the first record stays.
  std::map<std::string, SEntity> mmEntities;
  std::map<std::string, SXREFTarget> mmTargets;
  std::map<std::string, SRefDmName> mmNames;
  std::map<std::string, SSplySeqiSpre> mmSupplies;
  std::map<std::string, SCsnRef> mmCsnRefs;
  std::map<std::string, eModTypes> mmTypes;
  // Identifiers some reference points at (every cross reference's and the
  // referenced ones), upper case.
  std::set<std::string> mSetReferencedIds;
  // Codes of the referenced modules that are missing.
  std::set<std::string> mSetMissing;
};

// The output of one module's write: "<folder>/<name>.fxml" for FrameMaker,
// else "<folder>/<name>.xml", name being the input file's name without
// folder and extension (separators at the folder's end dropped).
std::string sWriteModuleOutputPath(const std::string& folder, const char* file, bool frameMaker);
// The output's first lines: the FrameMaker document instruction, or the XML
// declaration followed, when asked and the href is not empty, by the
// stylesheet instruction (every "\" of the href as "/").
std::string sWriteModuleOutputHead(const char* file, bool frameMaker, bool stylesheet, std::string href);
