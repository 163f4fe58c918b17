// The PDF edition of a run: the modules transformed into page sources, the
// print index and the page sources laid out by the PDF library, the
// fingerprint of everything the edition is made from, and the one-page error
// PDF in its place when anything fails.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cwchar>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "dataset/data_set_steps.h"
#include "dataset/dataset_common.h"
#include "dataset/pdf_edition.h"
#include "dataset/phase_pool.h"
#include "folivo/document.h"
#include "folivo/helper.h"
#include "folivo/objects.h"
#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/digests.h"
#include "fundel/exception.h"
#include "fundel/find_replace.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "fundel/versions.h"
#include "fundel/xsl_sheets.h"
#include "helpers/dm_key.h"
#include "helpers/file_hashes.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "metafold/messages.h"
#include "module/mod.h"
#include "module/wiring_mod.h"
#include "pictavo/image_api.h"
#include "pressel/creation.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "toc/toc_file.h"
#include "win/module.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace pressel_dataset {
std::wstring sLoadedLibraryVersion(const char* windowsName) {
  const std::string linuxName = sGetModuleLinuxName(GetModuleHandleA(windowsName));
  if (linuxName.empty()) return std::wstring();
  void* handle = dlopen(linuxName.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return std::wstring();
  std::string path;
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr) path = map->l_name;
  dlclose(handle);
  return path.empty() ? std::wstring() : sGetFileVersionW(sUtf8ToUtf16(path).c_str());
}

std::wstring sPdfLanguageCode(const CTOCFile* toc) {
  return sToLower(toc != nullptr ? toc->rSGetLangUsed().sLang : std::wstring(L"de"));
}

std::wstring sPdfEditionName(const CTOCFile* toc) {
  return L"Pub_" + (toc != nullptr ? toc->rSGetLangUsed().sFileLang : std::wstring(L"de"));
}

double dPdfPrintDate(DWORD releaseDay, double now) {
  if (releaseDay == 0 || releaseDay == static_cast<DWORD>(now)) return now;
  return static_cast<double>(releaseDay);
}

std::wstring sReplaceLangPlaceholder(const std::wstring& path, const std::wstring& lang) {
  return sFindReplConst(path, L"$$lang$$", lang);
}

std::vector<std::string> vPdfStyleFiles(const std::wstring& styleFolder, const std::vector<std::wstring>& names,
                                        bool preview) {
  std::vector<std::string> files;
  for (std::size_t i = preview ? 1 : 0; i < names.size(); ++i) {
    // The setting's names are lower case; the folder's spelling wins.
    std::wstring stored;
    if (!oFindEntryNoCase(styleFolder, names[i], false, stored)) stored = names[i];
    files.push_back(sToString(pressel::sJoinPath(styleFolder, stored)));
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool oAllPdfModsWiring(const std::vector<CMod*>& mods) {
  return std::all_of(mods.begin(), mods.end(), [](const CMod* module) { return oIsWiringMod(module); });
}

namespace {
// The edition's style sheet with the language filled in; empty without a
// setting.
std::wstring sPdfStyleSheet(CPubMainBase& run, const CIniMain& main, const std::wstring& lang) {
  if (main.rsGetTStyle().empty()) return std::wstring();
  return sReplaceLangPlaceholder(run.rsAddBasePath(main.rsGetTStyle(), ePubPathIni), lang);
}

bool oPdfTransformsModules(const CPubMainBase& run, const std::vector<CMod*>& mods) {
  return !mods.empty() && !(run.oIsCreateElectric() && oAllPdfModsWiring(mods));
}

std::uint64_t uTransformJobCost(const SPdfTransformJob* job) { return uModuleCost(job->pModule); }
}  // namespace

void StartPdfEditionAhead(SPdfEditionState& edition, CPubMainBase* run, const std::vector<CMod*>& mods) {
  if (run == nullptr || !run->oIsCreatePDF() || run->uGetUsedCores() <= 1) return;
  if (edition.ahead.valid()) edition.ahead.wait();
  if (edition.sheetsRelease.valid()) edition.sheetsRelease.wait();
  const CPubSettings* settings = run->pCGetPubSets();
  const std::wstring sheet = settings != nullptr && oPdfTransformsModules(*run, mods)
                                 ? sPdfStyleSheet(*run, settings->rCGetIniMain(), sPdfLanguageCode(run->pCGetToc()))
                                 : std::wstring();
  std::shared_ptr<CXslSheetCache> sheets = edition.transform.mpSheets;
  sheets->Clear();
  // The sheet is compiled once for all the transformations, while the
  // fonts' faces are read on another thread (reading them takes about as
  // long as the compile, and the layout's workers wait for them at their
  // first text).
  std::future<void> faces = std::async(std::launch::async, &CPDFObjFont::LoadStyleFaces);
  edition.ahead = std::async(std::launch::async, [sheets, sheet, faces = std::move(faces)]() mutable {
    if (!sheet.empty()) try {
        sheets->CompileAhead(sheet);
      } catch (...) {  // not kept: the transformation compiles it again and tells why it fails
      }
    faces.wait();
  });
}

void TransformModulesForPdf(const CPubMainBase* run, const std::vector<CMod*>& mods,
                            const SPdfTransformContext& transform) {
  std::vector<SPdfTransformJob> jobs;
  jobs.reserve(mods.size());
  for (CMod* module : mods) jobs.push_back(SPdfTransformJob{module, &transform});
  // A module left out stays out of the pool.
  std::vector<SPdfTransformJob*> items;
  items.reserve(jobs.size());
  for (SPdfTransformJob& job : jobs) items.push_back(job.pModule != nullptr ? &job : nullptr);
  RunPhasePool<SPdfTransformJob>(run, items, &CMod::oTransformXLS, &CMod::gmpCPool, false, &uTransformJobCost);
}

std::vector<std::string> vTakePdfTexts(const std::vector<CMod*>& mods, const std::vector<std::string>& indexFiles) {
  std::map<std::string, std::string> byName;
  for (CMod* module : mods) {
    if (module == nullptr || module->pGetFileHead() == nullptr) continue;
    std::string text = module->sTakePdfText();
    if (!text.empty()) byName[sToString(module->pGetFileHead()->rsGetFile())] = std::move(text);
  }
  std::vector<std::string> texts(indexFiles.size());
  for (std::size_t i = 1; i < indexFiles.size(); ++i) {
    const auto found = byName.find(indexFiles[i]);
    if (found != byName.end()) texts[i] = std::move(found->second);
  }
  return texts;
}

std::wstring sPdfFingerprintText(const std::wstring& engineVersion, bool draft, const std::wstring& styleSheet,
                                 const std::vector<std::string>& styleFiles,
                                 const std::vector<std::string>& indexFiles, const std::vector<CGraph*>& graphs,
                                 const std::wstring& work, const std::wstring& graphicsIn, TFileHashPair& hashes) {
  std::wstring text;
  auto add = [&text](const std::wstring& piece) { text += piece + L"\n"; };
  add(engineVersion);
  for (const char* library : {gpcDllNameFolivo, gpcDllNameMetafold, gpcDllNamePictavo})
    add(sLoadedLibraryVersion(library));
  add(sCalcMD5HashFromFile(styleSheet));
  for (const std::string& style : styleFiles) add(sCalcMD5HashFromFile(sToWString(style)));
  if (!indexFiles.empty()) add(sCalcMD5HashFromFile(sToWString(indexFiles.front())));
  const std::wstring release = sGetDraftReleaseDir(draft, true);
  for (std::size_t i = 1; i < indexFiles.size(); ++i) {
    const std::wstring name = sToWString(indexFiles[i]);
    if (name.rfind(L"VXDummy_", 0) == 0) continue;
    add(sGetFileHashMD5(pressel::sJoinPath(pressel::sJoinPath(work, L"XML"), name), release + L"XML", name,
                        std::wstring(), hashes));
  }
  std::vector<std::wstring> images;
  for (const CGraph* graphic : graphs) {
    if (graphic == nullptr || !graphic->oExists() || graphic->oIsDefect()) continue;
    std::wstring name = graphic->oIsParsable() ? graphic->rsGetSVGFile() : graphic->rsGetPNGFile();
    std::replace(name.begin(), name.end(), L'/', L'\\');
    if (name.empty()) name = graphic->rsGetFile();
    images.push_back(name);
  }
  std::sort(images.begin(), images.end());
  for (const std::wstring& name : images) {
    const bool converted = name.find(L'\\') != std::wstring::npos;
    std::wstring relative = name;
    std::replace(relative.begin(), relative.end(), L'\\', L'/');
    const std::wstring full =
        converted ? pressel::sJoinPath(pressel::sJoinPath(work, L"Images"), relative) : pressel::sJoinPath(graphicsIn, relative);
    add(sGetFileHashMD5(full, release + L"Images", name, std::wstring(), hashes));
  }
  return text;
}
}  // namespace pressel_dataset

namespace pressel_dataset_pdf {

// One warning per module for the characters no installed font has: each
// as U+XXXX and the character itself (a control character by its number
// alone).
void WarnMissingChars(const CPDFMain& writer, CMessage& hub) {
  for (const auto& [file, chars] : writer.mGetMissingChars()) {
    std::wstring list;
    for (const char32_t code : chars) {
      wchar_t number[16];
      std::swprintf(number, 16, L"U+%04X", static_cast<unsigned>(code));
      if (!list.empty()) list += L", ";
      list += number;
      if (code < 0x20 || (code >= 0x7F && code < 0xA0)) continue;
      list += L" (";
      if (code >= 0x10000) {
        list += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
        list += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        list += static_cast<wchar_t>(code);
      }
      list += L")";
    }
    hub.Write(MSG_WARN, pressel_msg::kModuleNoInstalledFontCharacters, std::filesystem::path(file).stem().wstring(), list);
  }
}
// The head and detail of the error report of a caught failure (inside a
// catch block).
void DescribeFailure(std::wstring& head, std::wstring& detail) {
  const std::wstring lastError = sGetLastErrorTextW();
  head = L"PubDataSet::oCreatePDF: ";
  try {
    throw;
  } catch (const CVXExceptionA& e) {
    detail = sToWString(e.sGetMsg(static_cast<DWORD>(rCGetMsgInst().eGetMsgLang())));
  } catch (const CXmlError& e) {
    head += L"COM error: ";
    detail = e.rsGetText();
  } catch (const CVXExceptionW& e) {
    head += L"abort: ";
    detail = e.sGetMsg(rCGetMsgInst().eGetMsgLang());
  } catch (...) {
    head += L"abort: ";
    detail = lastError;
  }
}

void WriteErrorPdf(const std::wstring& path, const std::wstring& text) {
  const bool german = rCGetMsgInst().eGetMsgLang() == eLangGerman;
  const wchar_t* apology =
      german ? L"Entschuldigung!\r\nBei der PDF-Erstellung ist ein Fehler aufgetreten...\r\n"
               L"F\u00FCr n\u00E4here Infos schauen Sie bitte ins Publikations-Protokoll."
             : L"Sorry!\r\nAn error occurred while the PDF was made...\r\n"
               L"For details please see the publication log.";
  CPDFHelper::WriteSimpleFile(sToString(path), sToString(L"Veltrona\u00AE Quirevo"), sToString(apology), sToString(text));
}
}  // namespace pressel_dataset_pdf

bool CPubDataSet::oCreatePDF(SPdfEditionState& pdfEdition, DWORD printDate, TFileHashPair& hashes) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_STEP, pressel_msg::kCreatePrintEdition);
  msPdfFailure.clear();
  CPubMainBase* run = mpRun;
  const std::wstring lang = pressel_dataset::sPdfLanguageCode(run != nullptr ? run->pCGetToc() : nullptr);
  const std::wstring work = run != nullptr ? run->rsGetPathWork() : std::wstring();
  const std::wstring edition = pressel_dataset::sPdfEditionName(run != nullptr ? run->pCGetToc() : nullptr) + L".pdf";
  const std::wstring output = pressel::sJoinPath(pressel::sJoinPath(work, L"PDF"), edition);
  try {
    const CPubSettings* settings = run != nullptr ? run->pCGetPubSets() : nullptr;
    if (settings == nullptr) throw CVXExceptionW(fundel_msg::kFileNotFound, std::wstring(L"TransStyleSheet"));
    const CIniMain& main = settings->rCGetIniMain();
    const std::wstring styleSheet = pressel_dataset::sPdfStyleSheet(*run, main, lang);
    const std::wstring styleFolder = run->rsAddBasePath(main.rsGetCSSPath(), ePubPathIni);
    // With several cores the style sheet was compiled and the fonts' faces
    // read ahead (else the faces are read while the modules are
    // transformed), so that neither the transformation nor the layout's
    // workers wait for them; the edition waits for that work at its end.
    std::future<void> ahead = std::move(pdfEdition.ahead);
    const bool compiledAhead = ahead.valid();
    std::error_code error;
    if (styleSheet.empty() || !std::filesystem::is_regular_file(sUtf16ToUtf8(styleSheet), error))
      throw CVXExceptionW(fundel_msg::kFileNotFound, styleSheet);
    SPdfTransformContext& transform = pdfEdition.transform;
    transform.msStyleSheet = styleSheet;
    transform.msPathWork = work;
    if (!ahead.valid() && run->uGetUsedCores() > 1) ahead = std::async(std::launch::async, &CPDFObjFont::LoadStyleFaces);

    hub.Write(MSG_SUBSTEP, pressel_msg::kTransformDataModulesPDF);
    // The compiled sheet is freed on a thread of its own while the pages are
    // laid out and the next steps run: the edition does not wait for it.
    if (pdfEdition.sheetsRelease.valid()) pdfEdition.sheetsRelease.wait();
    if (!pressel_dataset::oPdfTransformsModules(*run, mvMods))
      hub.Write(MSG_INFO, pressel_msg::kPublicationContainsNoDataModulesWhich);
    else {
      // The style sheet is compiled once for the edition (again only when
      // its file changes while the pool runs).
      std::shared_ptr<CXslSheetCache> sheets = transform.mpSheets;
      if (!compiledAhead) sheets->Clear();
      pressel_dataset::TransformModulesForPdf(run, mvMods, transform);
      if (run->uGetUsedCores() > 1)
        pdfEdition.sheetsRelease = std::async(std::launch::async, [sheets] {
          sheets->Clear();
          // The compiled sheet's memory lies between blocks still in use,
          // in heaps the layout's workers mostly do not take over: it goes
          // back to the system, whatever else is resident.
          oReturnFreedHeap(0);
        });
      else
        sheets->Clear();
    }
    CheckPubDllStop();

    hub.Write(MSG_SUBSTEP, pressel_msg::kWritePDFFile);
    auto document = std::make_unique<CPDFMain>();
    CPDFMain& writer = *document;
    writer.SetDocumentOutlineEnabled(true);
    writer.SetOutline(mvPdfOutline);
    writer.SetLanguage(rCGetMsgInst().eGetMsgLang());
    writer.SetImagePath(sToString(run->rsGetPathInGraphic()));
    writer.SetImagePathAlt(sToString(pressel::sJoinPath(work, L"Images")));
    writer.SetDummyPath(sToString(pressel::sJoinPath(styleFolder, L"img")));
    writer.SetStandardSizeParams();
    writer.SetPrintDate(pressel_dataset::dPdfPrintDate(printDate, dGetNowUTC()));
    writer.SetCompress();
    writer.SetUsedCores(run->uGetUsedCores());
    writer.SetLastSources();
    const CTOCFile* toc = run->pCGetToc();
    writer.SetLogging(&CPubMainBase::gmVXInternalLog, sToString(toc != nullptr ? toc->rsGetCode() : std::wstring()));
    const bool opened = writer.oPrintOpen(sToString(output));
    if (!opened) hub.Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, output);
    // With several cores the file's hash, which the database's row of the
    // edition keeps (a draft keeps none), is made as the pages are written,
    // so that little is left to hash once the file is closed.
    std::optional<CFileMD5AsWritten> hashAsWritten;
    if (opened && run->uGetUsedCores() > 1 && !hashes.oDraft && run->pCGetDBPublish() != nullptr)
      hashAsWritten.emplace(output);

    const std::vector<std::string> styles =
        pressel_dataset::vPdfStyleFiles(styleFolder, main.rvsGetCSSListPDF(), run->oIsCreaPrvwIETD());
    // The fingerprint reads the module files and images while the pages are
    // laid out (the layout writes none of them, and the hashes are left to
    // the fingerprint until it is done); its digest is kept whatever the
    // layout's outcome.
    std::future<std::wstring> fingerprint =
        std::async(std::launch::async, &pressel_dataset::sPdfFingerprintText, run->rsGetDLLVersion(), run->oIsCreaDRAFT(),
                   styleSheet, styles, mvPdfIndexFiles, mvGraphs, work, run->rsGetPathInGraphic(), std::ref(hashes));
    auto keepDigest = [&] {
      std::wstring digest;
      CalcMD5HashFromString(fingerprint.get(), digest);
      hashes.second[L"PDF\\" + edition] = digest;
    };

    // The layout takes the transformed modules' bytes from the modules.
    std::vector<std::string> texts = pressel_dataset::vTakePdfTexts(mvMods, mvPdfIndexFiles);
    const std::string pdfFolder = sToString(pressel::sJoinPath(work, L"PDF"));
    for (std::size_t i = 1; i < mvPdfIndexFiles.size(); ++i)
      mvPdfIndexFiles[i] = pressel::sJoinPath(pdfFolder, mvPdfIndexFiles[i]);
    if (pdfEdition.besideLayout) pdfEdition.besideLayout();
    try {
      writer.GoFiles(styles, mvPdfIndexFiles, &hub, &texts);
      pressel_dataset_pdf::WarnMissingChars(writer, hub);
      writer.PrintClose();
      if (hashAsWritten) hashAsWritten->Finish();
    } catch (...) {
      keepDigest();
      throw;
    }
    keepDigest();
    // What the layout freed (the page sources' trees and recorded output)
    // goes back to the system when it is much, before the next steps take
    // memory of their own.
    oReturnFreedHeap();
    // With several cores the written document is freed beside the next
    // steps.
    if (run->uGetUsedCores() > 1) CPDFMain::DeleteAside(std::move(document));
    return true;
  } catch (...) {
    std::wstring head;
    std::wstring detail;
    pressel_dataset_pdf::DescribeFailure(head, detail);
    msPdfFailure = head + detail;
    hub.Write(MSG_ERROR, pressel_msg::kPdfEditionFailure, msPdfFailure);
    pressel_dataset_pdf::WriteErrorPdf(output, msPdfFailure);
    return false;
  }
}
