// Reading the job and the opening messages of a run.
#include <map>

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/versions.h"
#include "fundel/xml_dom.h"
#include "helpers/own_file.h"
#include "host/host.h"
#include "library/pub_text.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "run/start_task.h"
#include "vocabulary/vocabulary.h"

namespace {
// The parameters of the job's parameter text: name and value lines in
// pairs; a last unpaired line is ignored, a later name replaces an earlier.
std::map<std::wstring, std::wstring> mReadJobParams(const std::wstring& text) {
  std::vector<std::wstring> lines;
  SplitStringByStr(lines, text, L"\r\n");
  std::map<std::wstring, std::wstring> params;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) params[lines[i]] = lines[i + 1];
  return params;
}

std::wstring sJobParam(const std::map<std::wstring, std::wstring>& params, const wchar_t* name) {
  auto it = params.find(name);
  return it == params.end() ? std::wstring() : it->second;
}

// The file version of the library's own file.
std::wstring sOwnLibraryVersion() {
  const std::string file = pressel::sOwnLibraryFile();
  return file.empty() ? std::wstring() : sGetFileVersionW(sToWString(file).c_str());
}
}  // namespace

void CPubMain::WriteGeneralBlock() {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_BLOCK, pressel_msg::kGeneral);
  if ((muUnitTestFlags & kUtMachineLines) != 0) {
    if (oIsEnvironKORLA()) hub.Write(MSG_INIT, pressel_msg::kVersion, sGetErrorTextW(eLangNeutral, pressel_msg::kKorla10));
    // A program that holds the library's objects carries the library's
    // version, not one of its own.
    std::wstring program = pressel::oLibraryInProgram() ? std::wstring() : sGetFileVersionW(sGetExeFilenameW().c_str());
    if (!program.empty()) hub.Write(MSG_INIT, pressel_msg::kProgramVersion, program);
    hub.Write(MSG_INIT, pressel_msg::kDLLVersion, msDLLVersion);
  }
  hub.Write(MSG_INIT, pressel_msg::kSystemEnvironment, std::wstring(L"64-bit"));
  const wchar_t* environment = L"NONE";
  if (mpJob->eEnviron == PUBENV_ZERAN) environment = L"ZERAN";
  if (mpJob->eEnviron == PUBENV_KORLA) environment = L"KORLA";
  if (mpJob->eEnviron == PUBENV_GUI) environment = L"GUI";
  hub.Write(MSG_INIT, pressel_msg::kRuntimeEnvironment, std::wstring(environment));
  hub.Write(MSG_BLOCK_END, pressel_msg::kGeneral);
}

void CPubMain::ExecuteExternal(const std::wstring& jobFolder, DWORD mode) {
  // The element vocabulary's tables, which the input's analysis reads first,
  // are built while the run reads and checks its settings.
  pressel::CStartTask vocabularyAhead([] { (void)rGetVocabulary(); });
  CMessage& hub = rCGetMsgInst();
  msJobFolder = jobFolder;
  CheckMSXML6W();
  const std::map<std::wstring, std::wstring> params = mReadJobParams(mpJob->sParams);

  const std::wstring pubInfo = pressel::sJoinPath(msJobFolder, L"PubInfo.xml");
  if (oFileExist(pubInfo)) {
    std::string raw = sReadFile(pubInfo.c_str());
    if (raw.size() > 20 && raw.find("<LogTime>no</LogTime>") != std::string::npos) hub.SetLogTime(false);
  }
  // Each subject once: a later issue used for a cited earlier one (per pair
  // of modules), the unsupported applicability of issue 4 (per run), the
  // business rules' notes about their own rules (per rule: its path, or the
  // whole text that names it), a module of a type without a writer (per
  // file) and a business-rules module the input lacks (per module),
  // however many modules cite them.
  hub.SetOncePerSubject({{36637, 0}, {36447, 0}, {36581, 0}, {36597, 2}, {36605, 0}, {36141, 1}, {36430, 1}});
  hub.Init();
  hub.Write(MSG_START, pressel_msg::kPublisherName, sGetPublisherName(*mpJob));
  hub.Write(MSG_STEP, pressel_msg::kInitialise);
  msDLLVersion = sOwnLibraryVersion();
  hub.Write(MSG_SUBSTEP, pressel_msg::kReadInitialisation);

  bool stateOnly = false;
  if (mpJob->oIsKORLAPubChecker()) {
    mSettings.InitCheck(sGetCurrentDirW(), msJobFolder, sJobParam(params, L"TmpPath"), sJobParam(params, L"TocFile"),
                        sJobParam(params, L"UsedCores"), sJobParam(params, L"FeatFlags"),
                        sJobParam(params, L"Mandator"));
  } else {
    mSettings.ReadIni(pressel::sJoinPath(sGetCurrentDirW(), L"publish.xml"));
    std::string version;
    mSettings.ReadExternal(msJobFolder, moDebug, mpJob->eType, version, stateOnly);
  }
  if (mpJob->eType == CREA_NONE) return;
  auto ignore = params.find(L"IgnoreWarnings");
  if (ignore != params.end()) hub.SetIgnoreWarnings(ignore->second);
  if (!moDebug) moDebug = mSettings.rCGetIniConfig().oIsDebug();
  if (mpJob->eType == CREA_Part && (muUnitTestFlags & kUtPartsFile) != 0) {
    mSettings.ReadParts(pressel::sJoinPath(msJobFolder, L"PubInfo_Parts.xml"), mode, mpJob->eType);
    if (mSettings.rCGetIniPath().rvsGetInFiles().empty() && mSettings.rCGetIniTOC().rsGetTocCode().empty())
      hub.Write(MSG_CRITICAL, pressel_msg::kNoPartInformation);
  }
  WriteGeneralBlock();
  mSettings.LogInit(mpJob->eType, moDebug, muUnitTestFlags);
  hub.Write(MSG_SUBSTEP, pressel_msg::kCheckPublicationParameters);
  mSettings.CheckSettings(mpJob->eType);
  Execute(stateOnly, mode);
}
