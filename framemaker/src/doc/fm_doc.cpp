// Opening, saving and closing host documents with the fixed script settings.
#include "doc/fm_doc.h"

#include <vector>

#include "fdk/host_api.h"
#include "fdk/structure_api.h"

const SFdkPropVal gaOpenSettings[16] = {{2, 0},  {32, 1}, {9, 1},  {17, 0}, {20, 1}, {16, 12}, {23, 1}, {28, 1},
                                        {22, 1}, {25, 1}, {24, 11}, {1, 0}, {35, 3}, {36, 3},  {15, 0}, {14, 0}};
const SFdkPropVal gaSaveSettings[7] = {{2, 0}, {6, 1}, {3, 1}, {1, 0}, {17, 0}, {20, 0}, {14, 0}};
const SFdkPropVal gaTemplateOpenSettings[16] = {{2, 0},  {32, 1}, {9, 1},   {17, 4}, {20, 1}, {16, 12},
                                                {23, 1}, {28, 1}, {22, 1},  {25, 1}, {24, 11}, {1, 0},
                                                {35, 3}, {36, 3}, {15, 0},  {14, 0}};
const SFdkPropVal gaTemplateSaveSettings[7] = {{2, 0}, {6, 1}, {3, 1}, {1, 0}, {17, 4}, {20, 4}, {14, 0}};

namespace {

struct SStatusText {
  int iBit;
  const char* pcText;
};

const std::vector<SStatusText> gvLockTexts = {
    {0, "The document lock was reset\n"},     {1, "The document lock could not be reset\n"},
    {3, "The document is allready in use\n"}, {4, "The document is view only\n"},
    {5, "The document lock is invalid\n"},
};

const std::vector<SStatusText> gvCancelTexts = {
    {96, "A recover file was present\n"},
    {97, "An autosave file was present\n"},
    {98, "The document is a text file\n"},
    {99, "The document is in use\n"},
    {100, "The document is structured\n"},
    {101, "The document contains unresolved external referenced\n"},
    {102, "The document uses unavailable languages\n"},
    {103, "The document uses unavailable fonts\n"},
    {104, "The document uses fonts with different metrics\n"},
    {105, "The document uses unavailable fonts in the catalogs\n"},
    {106, "The document is a FrameMaker document and the open script disallows FrameMaker documents\n"},
    {107, "The document is a MIF document and the open script disallows MIF documents\n"},
    {108, "The document is a book and the open script disallows books\n"},
    {109, "The document is a MIF-book and the open script disallows MIF-books\n"},
    {110, "The document is filterable and the open script disallows filterable documents\n"},
    {111, "The document is a previous version of FrameMaker documents and the open script disallows this\n"},
    {115, "The document is an SGML document and the open script disallows this\n"},
    {114, "The document is very large and the open script disallows this\n"},
};

const std::vector<SStatusText> gvBadParameterTexts = {
    {64, "Trying to open a structured document with non SGML version of FrameMaker\n"},
    {65, "Trying to open a document that is already open\n"},
    {66, "Trying to open a document with unknown type\n"},
    {67, "Trying to open a document with an invalid name\n"},
    {68, "Trying to open a book that doesn't exist\n"},
    {69, "Trying to open a book as view only\n"},
    {70, "Trying to open a document with an invalid open script parameter\n"},
    {71, "Trying to open a document without a script\n"},
    {72, "Trying to open a non-text document as TEXT\n"},
    {73, "Trying to open a FrameMaker document with a don't open FrameMaker doument script\n"},
    {74, "Trying to open a text document that was damaged when performing the text filter\n"},
    {75, "Trying to open a document with invalid document headers.\n"},
    {76, "Trying to open a document that has a wrong file size (the document is damaged)\n"},
    {77, "Trying to open a document that with an invalid checksum (the document is damaged)\n"},
};

const std::vector<SStatusText> gvSystemTexts = {
    {128, "Too many windows open.\n"},
    {129, "Trying to open a bad document template\n"},
    {130, "Trying to open an unreadable document\n"},
};

void PrintSetBits(const CFdkScript& status, const std::vector<SStatusText>& texts) {
  for (const SStatusText& text : texts)
    if (oFdkCheckStatus(status, text.iBit)) FdkConsole(text.pcText);
}

void PrintClosingLine(int nativeError) {
  FdkPrintf("Error when trying to open file. FS_OpenNativeError = %d\n", nativeError);
}

void SetOption(CFdkScript& script, int prop, int value) {
  const SFdkPropVal setting{prop, value};
  ApplyScriptSettings(script, std::span<const SFdkPropVal>(&setting, 1));
}

}  // namespace

void ApplyScriptSettings(CFdkScript& script, std::span<const SFdkPropVal> settings) {
  for (const SFdkPropVal& setting : settings) {
    int index = iFdkGetPropIndex(script, setting.iProp);
    if (index >= 0) script[static_cast<std::size_t>(index)].iValue = setting.iValue;
  }
}

void ReportOpenFailure(const std::string& path, const CFdkScript& status) {
  int index = iFdkGetPropIndex(status, FS_OpenNativeError);
  int nativeError = index < 0 ? 0 : status[static_cast<std::size_t>(index)].iValue;
  if (nativeError == 0) return;
  switch (nativeError) {
    case -44:
      PrintSetBits(status, gvCancelTexts);
      PrintSetBits(status, gvLockTexts);
      PrintClosingLine(nativeError);
      break;
    case -45:
    case -86:
      PrintSetBits(status, gvLockTexts);
      PrintClosingLine(nativeError);
      break;
    case -43:
      PrintSetBits(status, gvBadParameterTexts);
      break;
    case -42:
      PrintSetBits(status, gvSystemTexts);
      break;
    default:
      PrintClosingLine(nativeError);
      break;
  }
  FdkPrintf("\tFilename:%s\n", path.c_str());
}

FdkObj uOpenWithTemplateSettings(const std::string& path, CFdkScript* status) {
  CFdkScript script = vFdkGetOpenDefaultParams();
  ApplyScriptSettings(script, gaTemplateOpenSettings);
  return uFdkOpen(path, script, status);
}

bool CFmDoc::oOpen(const std::string& path, int optionA, int optionB, int optionC, int optionD) {
  CFdkScript script = vFdkGetOpenDefaultParams();
  ApplyScriptSettings(script, gaOpenSettings);
  SetOption(script, 5, optionA);
  SetOption(script, 29, optionB);
  SetOption(script, 10, optionC == 0 ? 1 : 0);
  SetOption(script, 30, optionD);
  CFdkScript status;
  muDocument = uFdkOpen(path, script, &status);
  moAlreadyOpen = oFdkCheckStatus(status, FV_FileAlreadyOpen);
  if (muDocument != 0) return true;
  ReportOpenFailure(path, status);
  return false;
}

bool CFmDoc::oOpenFilePath(const SFdkFilePath& path, int optionA, int optionB, int optionC, int optionD) {
  return oOpen(sFdkPathName(path), optionA, optionB, optionC, optionD);
}

FdkObj CFmDoc::oSave(const char* name) {
  if (muDocument == 0) return 0;
  CFdkScript script = vFdkGetSaveDefaultParams();
  ApplyScriptSettings(script, gaSaveSettings);
  std::string target = name != nullptr ? std::string(name) : sGetName();
  CFdkScript status;
  return uFdkSave(muDocument, target, script, &status);
}

void CFmDoc::Close() {
  if (muDocument == 0) return;
  iFdkClose(muDocument, 1);
  muDocument = 0;
  moAlreadyOpen = false;
}

std::string CFmDoc::sGetName() const { return muDocument == 0 ? std::string() : sFdkGetString(muDocument, kFdkPropFileName); }
