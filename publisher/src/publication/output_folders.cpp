// The output folder of a publication: state folders, the staged folder and
// its activation, packages and additions.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "library/message_ids.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "pressel/creation.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "publication/pub_fs.h"
#include "publication/publication.h"
#include "publication/toc_main.h"
#include "toc/toc_file.h"
#include "win/utf8.h"

using pressel::sJoinPath;
namespace pubfs = pressel::pubfs;

namespace {
bool oSystemRenameFolder(const std::wstring& from, const std::wstring& to) {
  std::error_code ec;
  std::filesystem::rename(pubfs::sSysPath(from), pubfs::sSysPath(to), ec);
  return !ec;
}

void SystemActivationWait(DWORD milliseconds) { usleep(static_cast<useconds_t>(milliseconds) * 1000u); }

pressel::PFN_RenameFolder gpfnRenameFolder = &oSystemRenameFolder;
pressel::PFN_ActivationWait gpfnActivationWait = &SystemActivationWait;

// Not a list when the TOC has a main entry of another type than list (256).
bool oOutputTocIsNoList(const CTOCFile* toc) {
  pressel::STocMainData main = pressel::GetTocMainData(toc);
  return main.oExists && main.uType != 256;
}
}  // namespace

namespace pressel {
void SetFolderRenameFunctions(PFN_RenameFolder rename, PFN_ActivationWait wait) {
  gpfnRenameFolder = rename != nullptr ? rename : &oSystemRenameFolder;
  gpfnActivationWait = wait != nullptr ? wait : &SystemActivationWait;
}
}  // namespace pressel

void WriteAdditionsList(const std::wstring& folder) {
  if (oDirExist(folder)) return;
  CreatePathLogged(folder);
  std::FILE* file = std::fopen(pubfs::sSysPath(sJoinPath(folder, L"AdditionsList.js")).c_str(), "wb");
  if (file == nullptr) return;  // skipped without a message
  std::fputs("LOG_ADDITIONS_FILES = {};\r\n", file);
  std::fclose(file);
}

void FindOutputState(SPubOutput& out, bool draft) {
  out.sStateDir.clear();
  if (out.sOutPath.empty() || !oDirExist(out.sOutPath)) return;
  if (draft) {
    if (oDirExist(sJoinPath(out.sOutPath, L"Draft"))) out.sStateDir = L"Draft";
    return;
  }
  if (oDirExist(sJoinPath(out.sOutPath, L"Release")))
    out.sStateDir = L"Release";
  else if (oDirExist(sJoinPath(out.sOutPath, L"Suspend")))
    out.sStateDir = L"Suspend";
}

void InitOutputFolders(CPubMainBase& run, SPubOutput& out) {
  const CIniOutput& output = run.pCGetPubSets()->rCGetIniOutput();
  out.sStateDir.clear();
  out.sOutPath = !output.rsGetNetShare().empty() ? output.rsGetNetSharePath() : output.rsGetOutPath();
  if (out.sOutPath.empty()) return;
  if (!run.oIsCreaPrvwIETD()) out.sOutPath = sJoinPath(out.sOutPath, run.sGetProjInstPath());
  FindOutputState(out, run.oIsCreaDRAFT());
  if (run.oIsCreaDRAFT()) return;
  // A supplement or applicability run builds on the current state.
  if ((run.oIsCreaSUPPL() || run.oIsCreaAPPLIC()) && out.sStateDir.empty()) rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kNoCurrentPublicationAction);
  if (!oDirExist(out.sOutPath)) return;
  if (run.oIsCreaSUSPEND() || run.oIsCreaRESUME() || run.oIsCrea_Part())
    WriteAdditionsList(sJoinPath(out.sOutPath, L"Additions"));
}

void ProvidePublicationData(CPubMainBase& run, SPubOutput& out, bool withPdf) {
  if (out.sOutPath.empty()) return;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCopyData);
  const bool part = run.oIsCrea_Part();
  std::wstring target;
  if (run.oIsCreaPrvwIETD()) {
    target = out.sOutPath;
    if (oDirExist(target)) DeletePathComplete(target, true);
  } else {
    target = sJoinPath(out.sOutPath, sGetDraftReleaseDir(run.oIsCreaDRAFT(), false) + L"_");
    if (!out.sStateDir.empty()) DeletePathComplete(target, true);
    if (part) {
      CopyFolderTree(sJoinPath(out.sOutPath, out.sStateDir), target, MSG_CRITICAL);
      WriteAdditionsList(sJoinPath(out.sOutPath, L"Additions"));
    }
  }
  const bool noList = oOutputTocIsNoList(run.pCGetToc());
  const bool withCfgs = run.oIsCreaNEW() || run.oIsCreaDRAFT() || run.oIsCreaAPPLIC();
  std::uint64_t n = out.vsModules.size() + out.vsModuleAddFiles.size() + out.vsGraphics.size() +
                    out.vsMediaFiles.size() + out.vsImageFiles.size() + out.vsPngFiles.size() +
                    out.vsSvgFiles.size() + out.vsBrexFiles.size() + out.vsSupplFiles.size() +
                    out.vsInAttaches.size() + out.vsWorkAttaches.size();
  if (noList) n += out.vsDataPdfs.size();
  if (withCfgs) n += out.vsCfgFiles.size();
  const std::wstring total = L"/" + std::to_wstring(n);
  std::uint64_t counter = 0;

  const std::wstring work = run.rsGetPathWork();
  const std::wstring workXml = sJoinPath(work, L"XML");
  const std::wstring workImages = sJoinPath(work, L"Images");
  const std::wstring module = run.rsGetPathInModule();
  const std::wstring images = sJoinPath(target, L"Images");
  const std::wstring xml = sJoinPath(target, L"XML");
  // The input's files are copied. The work folder's are linked where they
  // can be: the run deletes that folder at its end, and nothing writes its
  // files after this step.
  auto copy = [&](const std::wstring& from, const std::vector<std::wstring>& list, const std::wstring& to,
                  bool subfolders, bool complete) {
    CopyFileList(from, list, to, counter, total, subfolders, complete, MSG_CRITICAL);
  };
  auto link = [&](const std::wstring& from, const std::vector<std::wstring>& list, const std::wstring& to,
                  bool subfolders) {
    pubfs::LinkWorkFileList(from, list, to, counter, total, subfolders, MSG_CRITICAL);
  };
  link(workXml, out.vsModules, xml, false);
  link(workXml, out.vsModuleAddFiles, xml, false);
  copy(run.rsGetPathInGraphic(), out.vsGraphics, images, false, run.oIsTocStructTOCLIST());
  if (!out.vsMediaFiles.empty()) {
    CreatePathLogged(sJoinPath(images, L"MP4"));
    link(workImages, out.vsMediaFiles, images, false);
  }
  if (!out.vsImageFiles.empty()) link(workImages, out.vsImageFiles, images, false);
  if (!out.vsPngFiles.empty()) {
    CreatePathLogged(sJoinPath(images, L"PNG"));
    link(workImages, out.vsPngFiles, images, false);
  }
  if (!out.vsSvgFiles.empty()) {
    CreatePathLogged(sJoinPath(images, L"SVG"));
    link(workImages, out.vsSvgFiles, images, false);
  }
  if (withPdf && !part) {
    const std::wstring pdfFrom = sJoinPath(work, L"PDF");
    const std::wstring pdfTo = sJoinPath(target, L"PDF");
    pubfs::LinkWorkFilePattern(pdfFrom, L"*.pdf", pdfTo, MSG_MAJOR);
    pubfs::LinkWorkOneFile(pdfFrom, L"IVZ.xml", pdfTo, MSG_MAJOR);
    pubfs::LinkWorkOneFile(pdfFrom, L"PDFFileList.txt", pdfTo, MSG_MAJOR);
  }
  if (noList) link(workXml, out.vsDataPdfs, xml, false);
  copy(std::wstring(), out.vsBrexFiles, sJoinPath(target, L"Brex"), false, true);
  if (withCfgs) copy(module, out.vsCfgFiles, sJoinPath(target, L"Applic"), false, false);
  link(sJoinPath(work, L"Suppl"), out.vsSupplFiles, sJoinPath(target, L"Suppl"), false);
  copy(sJoinPath(module, L"Attaches"), out.vsInAttaches, sJoinPath(target, L"Attaches"), true, false);
  link(sJoinPath(work, L"Attaches"), out.vsWorkAttaches, sJoinPath(target, L"Attaches"), true);
  CheckPubDllStop();
}

void ActivateOutputFolder(CPubMainBase& run, SPubOutput& out) {
  if (out.sOutPath.empty()) return;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kActivateDirectories);
  const std::wstring final = sJoinPath(out.sOutPath, sGetDraftReleaseDir(run.oIsCreaDRAFT(), false));
  const std::wstring staged = final + L"_";
  if (out.sStateDir.empty()) {
    gpfnRenameFolder(staged, final);
    CheckPubDllStop();
    return;
  }
  const std::wstring current = sJoinPath(out.sOutPath, out.sStateDir);
  const std::wstring aside = current + L"_rem";
  DeletePathComplete(aside, false);
  for (DWORD failures = 0;;) {
    if (gpfnRenameFolder(current, aside)) {
      const std::wstring& next = run.oIsCreaSUPPL() || run.oIsCreaAPPLIC() ? current : final;
      if (gpfnRenameFolder(staged, next)) break;
      // The new state could not take the place: the old one goes back.
      gpfnRenameFolder(aside, current);
      DeletePathComplete(staged, false);
      hub.Write(MSG_CRITICAL, pressel_msg::kTimeoutWhileActivatingDirectoriesRollback);
    }
    CheckPubDllStop();
    if (run.oIsUTest()) {
      std::fprintf(stdout, "\n[WARN] Could not rename folder: %s -> %s\n", sUtf16ToUtf8(current).c_str(),
                   sUtf16ToUtf8(aside).c_str());
      std::fflush(stdout);
    }
    gpfnActivationWait(5000);
    ++failures;
    if (failures % 10 == 0) hub.Write(MSG_WARN_NOCOUNT, pressel_msg::kFolderCouldNotRenamed, current);
    if (failures >= 60) {
      DeletePathComplete(staged, false);
      hub.Write(MSG_CRITICAL, pressel_msg::kTimeoutWhileActivatingDirectoriesRollback);
    }
  }
  CheckPubDllStop();
}

void RenameStateFolder(SPubOutput& out, bool suspend) {
  if (out.sOutPath.empty()) return;
  const std::wstring release = sJoinPath(out.sOutPath, L"Release");
  const std::wstring suspended = sJoinPath(out.sOutPath, L"Suspend");
  if (suspend)
    gpfnRenameFolder(release, suspended);
  else
    gpfnRenameFolder(suspended, release);
}

void DeletePartPdfs(SPubOutput& out) {
  if (out.sOutPath.empty()) return;
  for (const wchar_t* state : {L"Release", L"Suspend"}) {
    const std::wstring pdf = sJoinPath(sJoinPath(out.sOutPath, state), L"PDF");
    if (oDirExist(pdf)) {
      DeleteFilesFilter(sJoinPath(pdf, L"Pub_*.pdf"));
      return;
    }
  }
}

void RemoveUnusedData(CPubMainBase& run, SPubOutput& out) {
  if (out.sOutPath.empty()) return;
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kRemoveUnusedData);
  if (!out.sStateDir.empty()) DeletePathComplete(sJoinPath(out.sOutPath, out.sStateDir + L"_rem"), false);
  if (run.oIsEnvironKORLA() && run.oIsCreaNEW()) {
    if (!run.oIsRePub()) DeletePathComplete(sJoinPath(out.sOutPath, L"Draft"), false);
    DeletePathComplete(sJoinPath(out.sOutPath, L"Additions"), false);
  }
  CheckPubDllStop();
}

bool CopyPackagesToOutput(SPubOutput& out, const std::wstring& work) {
  if (out.sOutPath.empty()) return true;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCopyPublicationPackages);
  const std::wstring packages = sJoinPath(out.sOutPath, L"Packages");
  // A packages folder that cannot be made fails the copy like a file that
  // cannot be written; it does not end the run.
  if (!oCreatePath(packages)) {
    std::wstring reason = sGetLastErrorTextW();
    hub.Write(MSG_MAJOR, fundel_msg::kFileCannotCopied39106, out.vsPackages.front(), sJoinPath(packages, out.vsPackages.front()), reason);
    return false;
  }
  std::uint64_t counter = 0;
  // The packages were written into the work folder: linked where they can be.
  if (pubfs::LinkWorkFileList(work, out.vsPackages, packages, counter, std::wstring(), false,
                              MSG_MAJOR))
    return true;
  // The packages of this run copied so far, and a part of the failed one,
  // belong to no stored version.
  for (const std::wstring& name : out.vsPackages) {
    std::error_code error;
    const std::string target = pubfs::sSysPath(sJoinPath(packages, name));
    if (std::filesystem::is_regular_file(target, error)) std::filesystem::remove(target, error);
  }
  return false;
}

void DiscardStagedFolder(SPubOutput& out, bool draft) {
  if (out.sOutPath.empty()) return;
  DeletePathComplete(sJoinPath(out.sOutPath, sGetDraftReleaseDir(draft, false) + L"_"), false);
}
