// The graphic record: search, presence, size analysis and PNG conversion.
#include <cstdlib>
#include <map>
#include <mutex>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "input/file_head.h"
#include "input/graph.h"
#include "input/graph_search.h"
#include "library/message_ids.h"
#include "pictavo/image_api.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"

std::wstring CGraph::gmsDstPathPNG;

namespace pressel_graph {
constexpr DWORD kTypePNG = 4;

bool oEqualNoCase(const std::wstring& a, const std::wstring& b) { return sToLower(a) == sToLower(b); }

// The outputs claimed in the current PNG pass: lower-cased relative target
// to the complete path of the graphic that owns it.
struct SPngClaims {
  std::mutex mMutex;
  std::map<std::wstring, std::wstring> mmapOwners;
};
SPngClaims& rPngClaims() {
  static SPngClaims claims;
  return claims;
}

// Empty when the graphic owns the output, else the complete path of the owner.
std::wstring sClaimPng(const std::wstring& target, const std::wstring& path) {
  SPngClaims& claims = rPngClaims();
  std::lock_guard<std::mutex> lock(claims.mMutex);
  // emplace leaves an existing entry alone, so the first graphic to claim a target keeps it. With
  // a.tif claimed first, a.jp2 gets the path of a.tif back, as both aim at png/a.png. A graphic
  // that claims again gets an empty string, which lets oIMG2PNG repeat the claim made earlier by
  // ClaimPNGOutputs.
  auto [it, inserted] = claims.mmapOwners.emplace(sToLower(target), path);
  return inserted || it->second == path ? std::wstring() : it->second;
}

std::wstring sAfterLastSeparator(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"/\\");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// Name without extension and extension of the last part of a path; the
// extension is what follows the last ".".
void SplitNameExt(const std::wstring& path, std::wstring& name, std::wstring& ext) {
  const std::wstring file = sAfterLastSeparator(path);
  // Only the last dot splits: scan.v2.tif gives scan.v2 and tif, and a name without a dot gives an
  // empty extension.
  const std::size_t dot = file.rfind(L'.');
  name = dot == std::wstring::npos ? file : file.substr(0, dot);
  ext = dot == std::wstring::npos ? std::wstring() : file.substr(dot + 1);
}

std::wstring sWiden(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The search shared by graphics and media: exists and complete path.
void FindFile(const CPubSettings* settings, std::wstring& complete, bool& exists) {
  // Without settings the search stays in the one folder. Several hits only cause a warning and the
  // first is used; with no hit, complete and exists stay as they were, so the caller keeps the
  // requested path for its messages.
  const bool tree = settings != nullptr && settings->rCGetIniTOC().oIsTocStructTOCLIST();
  const std::vector<std::wstring> found = pressel_input::vFindInputFiles(complete, tree);
  if (found.size() >= 2) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kGraphicMediaFoundMoreThan, sAfterLastSeparator(found.front()));
  if (found.empty()) return;
  exists = true;
  complete = found.front();
}
}  // namespace pressel_graph

CGraph::CGraph(const std::wstring& path, const SGraphRun& run) : msFileComplete(path), mRun(run) {
  using namespace pressel_graph;
  if (run.oPreviewHTML) {
    std::wstring folder, file, name, ext;
    pressel_input::SplitAtLastSeparator(path, folder, file);
    SplitNameExt(file, name, ext);
    msFileComplete = folder + L"/" + name + L".png";
    // The PNG preview is preferred: x.cgm becomes x.png, or x.gif when no such PNG is in the
    // folder. The GIF is not tested here, since FindFile below settles whether it exists.
    if (pressel_input::vFindInputFiles(msFileComplete, false).empty()) msFileComplete = folder + L"/" + name + L".gif";
  }
  FindFile(run.pSettings, msFileComplete, moExists);
  std::wstring name;
  // Split after the search, because FindFile may have replaced the path, so name and extension
  // describe the file actually used.
  SplitNameExt(msFileComplete, name, msFileExt);
  msFile = name + L"." + msFileExt;
  moDefect = iGetFileSize(msFileComplete) < 1;
}

bool CGraph::oParse(CGraph* graphic) {
  CMessage::CBlock block;
  return graphic->oParse(block);
}

bool CGraph::oAnalyse(CGraph* graphic) { return graphic->oAnalyse(); }

bool CGraph::oCGM2SVG(CGraph* graphic) {
  CMessage::CBlock block;
  return graphic->oCGM2SVG(block);
}

bool CGraph::oIMG2PNG(CGraph* graphic) {
  CMessage::CBlock block;
  return graphic->oIMG2PNG(block);
}

void CGraph::WriteUnreadable(const std::wstring& reason) const {
  // fnModulesUsing may be unset, and calling an empty std::function throws, hence the test. The
  // dash stands in for an empty list or reason.
  const std::wstring users = mRun.fnModulesUsing ? mRun.fnModulesUsing(msFile) : std::wstring();
  rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kGraphicUsedCannotRead, sJobRelativePath(mRun.pSettings, msFileComplete), users.empty() ? std::wstring(L"-") : users,
                       reason.empty() ? std::wstring(L"-") : reason);
}

void CGraph::WriteMissing() const {
  if (!moExists || moDefect) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kGraphicMissingInputData);
}

bool CGraph::oParse(CMessage::CBlock& block) {
  block.Init(rCGetMsgInst(), pressel_msg::kParseGraphic, msFile, nullptr);
  CheckPubDllStop();
  WriteMissing();
  return true;
}

bool CGraph::oAnalyse() {
  CheckPubDllStop();
  if (oIsGrfTypeBoth()) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kGraphicUsedAsFigureSymbol, msFile);
  if (!moExists || moDefect) return true;
  const std::wstring ext = sToLower(msFileExt);
  // These formats are not measured as raster images; they leave here with size and msDstFile
  // unchanged.
  if (ext == L"pdf" || ext == L"swf" || ext == L"flv" || ext == L"x3d") return true;
  // msDstFile is filled only when a pixel size was read. Where oAnalyseSize finds a cause for a
  // failure it has already reported it, and the pass still returns true.
  if (oAnalyseSize(msFileComplete, CxImageAPI::GetTypeIdFromName(msFileExt))) msDstFile = msFile;
  return true;
}

bool CGraph::oAnalyseSize(const std::wstring& path, DWORD typeId) {
  if (!moExists || moDefect || !oFileExist(path)) return false;
  const CxImageAPI header(path.c_str(), typeId, true);
  mdSizeX = static_cast<double>(header.GetWidth());
  mdSizeY = static_cast<double>(header.GetHeight());
  if (mdSizeX > 0 && mdSizeY > 0) return true;
  // Type 0 is passed instead of the extension's type, so that the content can be compared with the
  // name. A PNG called x.jpg is reported with both types but not marked defect; a file with no
  // recognisable type is marked. Each of these outcomes returns false, so oAnalyse sets no
  // msDstFile.
  const CxImageAPI full(path.c_str(), 0);
  const std::string named = header.sGetTypeExtension(typeId);
  const std::string real = full.sGetTypeExtension(0xFFFFFFFFu);
  if (!full.IsValid() || real.empty()) {
    // Of no type at all: the figure shows the box of a graphic that cannot be drawn.
    moDefect = true;
    WriteUnreadable(sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kItsContentNoImageKnown));
  } else if (named != real)
    rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kGraphicFileInvalidFileExtension, pressel_graph::sAfterLastSeparator(path), pressel_graph::sWiden(named),
                         pressel_graph::sWiden(real));
  return false;
}

bool CGraph::oMustBeConverted(eConvType type) const {
  if (type != eConvIMG2PNG || !moExists || moDefect) return false;
  const std::wstring ext = sToLower(msFileExt);
  return ext == L"tif" || ext == L"tiff" || ext == L"jp2" || ext == L"j2k";
}

bool CGraph::oIMG2PNG(CMessage::CBlock& block) {
  using namespace pressel_graph;
  CMessage& hub = rCGetMsgInst();
  block.Init(hub, pressel_msg::kCheckRasterGraphicConvertPNG, msFile, nullptr);
  CheckPubDllStop();
  std::string error;
  try {
    std::wstring name, ext;
    SplitNameExt(msFileComplete, name, ext);
    const std::wstring png = L"PNG/" + name + L".png";
    // The claim comes before any decoding or writing: the graphic that loses returns below and
    // cannot overwrite the PNG of the owner.
    const std::wstring owner = sClaimPng(png, msFileComplete);
    if (!owner.empty()) {
      moDefect = true;
      hub.Write(MSG_ERROR, pressel_msg::kConversionRasterGraphicFailed,
                L"'" + msFile + L"' and '" + sAfterLastSeparator(owner) + L"' give the same output '" + png + L"'");
      return true;
    }
    CxImageAPI image(msFileComplete.c_str(), CxImageAPI::GetTypeIdFromName(ext));
    if (image.IsValid()) {
      if (image.GetNumFrames() > 1) hub.Write(MSG_WARN, pressel_msg::kTIFGraphicConsistsMultiplePages);
      bool saved = false;
      if (mRun.oCheck) {
        unsigned char* buffer = nullptr;
        LONG size = 0;
        // A check run encodes into memory, so it meets encoding failures without writing a file.
        // The buffer handed back is released with free; it stays null if nothing was allocated,
        // which free accepts.
        saved = image.Encode(buffer, size, kTypePNG);
        std::free(buffer);
      } else {
        saved = image.Save((gmsDstPathPNG + L"/" + name + L".png").c_str(), kTypePNG);
      }
      moDefect = !saved;
      msPNGFile = png;
    } else {
      moDefect = true;
    }
    error = image.GetLastErrorMsg();
    if (error.empty()) error = image.GetLastError();
  } catch (const CVXAbort&) {
    // An abort has to leave the pass; the catch-all below would otherwise turn it into a mere
    // defect graphic.
    throw;
  } catch (...) {
    moDefect = true;
  }
  // Gives a defect graphic a text, since the line below writes a message only for a non-empty
  // error.
  if (moDefect && error.empty()) error = "unknown reason";
  if (!error.empty()) hub.Write(MSG_ERROR, pressel_msg::kConversionRasterGraphicFailed, sWiden(error));
  return true;
}

void CGraph::UsePreviewGIF(const std::wstring& folder) { msDstFile = folder + L"\\" + msFile; }

void CGraph::SetDstPathPNG(const std::wstring& folder) {
  // The folder is set outside the lock and oIMG2PNG reads it without one, so call this before the
  // conversions start, not during them. Clearing the claims lets a new pass give out the same
  // names again.
  gmsDstPathPNG = folder;
  pressel_graph::SPngClaims& claims = pressel_graph::rPngClaims();
  std::lock_guard<std::mutex> lock(claims.mMutex);
  claims.mmapOwners.clear();
}

const std::wstring& CGraph::rsGetDstPathPNG() { return gmsDstPathPNG; }

void CGraph::ClaimPNGOutputs(const std::vector<CGraph*>& graphics) {
  // Run this after SetDstPathPNG, which drops the claims, and before the workers start. The result
  // of the claim is ignored here: the losing graphic learns of the owner when oIMG2PNG claims
  // again.
  for (CGraph* graphic : graphics) {
    if (graphic == nullptr || !graphic->oMustBeConverted(eConvIMG2PNG)) continue;
    std::wstring name, ext;
    pressel_graph::SplitNameExt(graphic->msFileComplete, name, ext);
    pressel_graph::sClaimPng(L"PNG/" + name + L".png", graphic->msFileComplete);
  }
}

void CGraph::CleanUp() {
  SetDstPathPNG(std::wstring());
  CGraphHotspotsCGM::CleanUp();
}

std::wstring CMedia::gmsDstPathMP4;

CMedia::CMedia(const std::wstring& path, const CPubSettings* settings) : msFileComplete(path) {
  using namespace pressel_graph;
  FindFile(settings, msFileComplete, moExists);
  std::wstring name;
  SplitNameExt(msFileComplete, name, msFileExt);
  msFile = name + L"." + msFileExt;
  moDefect = iGetFileSize(msFileComplete) < 1;
}

bool CMedia::oParse(CMedia* medium) {
  CMessage::CBlock block;
  return medium->oParse(block);
}

bool CMedia::oAnalyse(CMedia* medium) { return medium->oAnalyse(); }

bool CMedia::oParse(CMessage::CBlock& block) {
  block.Init(rCGetMsgInst(), pressel_msg::kParseGraphic, msFile, nullptr);
  CheckPubDllStop();
  if (!moExists || moDefect) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kMultimediaObjectMissingInputData);
  return true;
}

bool CMedia::oAnalyse() {
  // Only the stop request is checked; muSizeX and muSizeY keep their values.
  CheckPubDllStop();
  return true;
}

void CMedia::CleanUp() { gmsDstPathMP4.clear(); }
