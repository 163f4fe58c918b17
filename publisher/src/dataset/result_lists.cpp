// The checks and lists of the publication as a whole: the uniqueness of ICN
// sequence numbers and the valid modules, graphics, supplements and
// configuration files the run hands on.
#include <algorithm>
#include <filesystem>
#include <set>

#include "brex/brex.h"
#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "fundel/digests.h"
#include "fundel/files.h"
#include "fundel/strings.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "module/mod.h"
#include "module/wiring_mod.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "win/utf8.h"

namespace pressel_result_lists {
// Works on a copy, so the name the caller holds keeps its slashes: "png/a.png" comes back as
// "png\a.png".
std::wstring sBackslashed(const std::wstring& name) {
  std::wstring out = name;
  std::replace(out.begin(), out.end(), L'/', L'\\');
  return out;
}

// The graphic's file digest when it is on disk and sound; empty otherwise.
std::wstring sDigest(const CGraph* graphic) {
  // The null test has to stay first, because the other conditions dereference the pointer.
  // CheckICNSeqnum reads an empty result as "nothing to compare", not as a digest.
  if (graphic == nullptr || !graphic->oExists() || graphic->oIsDefect() ||
      !oFileExist(graphic->rsGetFileComplete()))
    return std::wstring();
  return sCalcMD5HashFromFile(graphic->rsGetFileComplete());
}

std::wstring sJoined(const std::set<std::wstring>& icns) {
  std::wstring out;
  // The separator is put in front of each name while out already holds text, so {A, B} gives "A,
  // B" and an empty set gives an empty string. The set also makes the order sorted.
  for (const std::wstring& icn : icns) out += (out.empty() ? L"" : L", ") + icn;
  return out;
}

// True when two ICNs agree up to the last four characters of the earlier.
bool oDifferOnlyAtTheEnd(const std::set<std::wstring>& icns) {
  // Compares each unordered pair once. The set iterates in ascending order, so a is the smaller
  // name and its length decides how much of both names is compared.
  for (auto a = icns.begin(); a != icns.end(); ++a)
    for (auto b = std::next(a); b != icns.end(); ++b) {
      // For "ICN-0001-01" the length is 11 and cut is 7, so "ICN-0001-02" agrees in "ICN-000" and
      // the pair counts. A name of four characters or fewer gives cut 0, and then any later name
      // agrees with it.
      const std::size_t cut = a->size() >= 4 ? a->size() - 4 : 0;
      if (a->compare(0, cut, *b, 0, cut) == 0 && b->size() >= cut) return true;
    }
  return false;
}
}  // namespace pressel_result_lists

// Goes through mwICNSeqnums after MergeICNSeqnums has run, and reports each key that stands for
// more than one ICN. Depending on a feature flag of the run, either the names or the file contents
// decide how a shared key is reported.
void CPubDataSet::CheckICNSeqnum() {
  using namespace pressel_result_lists;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCheckUniquenessICNSequenceNumber);
  // Without a run the names alone are judged, and no graphic file is read.
  const bool byContent = mpRun != nullptr && mpRun->oHasFeatFlagIcnKey();
  MergeICNSeqnums();
  for (const auto& [key, icns] : mwICNSeqnums) {
    // The ICNs of a key are a set, so the same ICN met twice still counts as one and raises no
    // message.
    if (icns.size() < 2) continue;
    const std::wstring count = std::to_wstring(icns.size());
    if (!byContent) {
      // Names that differ only at the end are an error, and any other shared key is a warning.
      // Either way the key gets a single message that lists all its ICNs.
      hub.Write(oDifferOnlyAtTheEnd(icns) ? MSG_ERROR : MSG_WARN, pressel_msg::kFollowingICNSegmentNotUnique, key, sJoined(icns), count);
      continue;
    }
    const std::wstring& first = *icns.begin();
    const std::wstring digest = sDigest(pCFindGraphic(rsFindICNFile(first)));
    // The first ICN in set order is the reference for the content comparison. Without its digest
    // nothing can be compared, so the whole group is reported once by name and the loop below is
    // skipped.
    if (digest.empty()) {
      hub.Write(MSG_ERROR, pressel_msg::kFollowingICNSegmentNotUnique, key, sJoined(icns), count);
      continue;
    }
    for (auto it = std::next(icns.begin()); it != icns.end(); ++it) {
      const std::wstring other = sDigest(pCFindGraphic(rsFindICNFile(*it)));
      // Each further graphic is compared with the first one, not with its neighbours, and gets its
      // own message when it differs. With digests X, X, Y only the third ICN is reported. One
      // without a digest gives no message here.
      if (!other.empty() && other != digest) hub.Write(MSG_ERROR, pressel_msg::kFollowingGraphicsShouldEqualBinary, key, first, *it);
    }
  }
  // Emptied before the stop check, so a later call does not meet the groups that were reported
  // here.
  mwICNSeqnums.clear();
  CheckPubDllStop();
}

// Appends to the three lists without clearing them, so entries the caller already holds stay in
// front.
void CPubDataSet::GetValidDMs(std::vector<std::wstring>& modules, std::vector<std::wstring>& dsFiles,
                              std::vector<std::wstring>& brexes) const {
  CPubMainBase* run = mpRun;
  const bool electric = run != nullptr && run->oIsCreateElectric();
  const bool preview = run != nullptr && run->oIsCreaPrvwIETD();
  for (const CMod* module : mvMods) {
    // Taken before the filters below, so a wiring module or container that is left out of modules
    // still hands on its file here.
    if (!module->rsGetDsFile().empty()) dsFiles.push_back(module->rsGetDsFile());
    if (electric && oIsWiringMod(module)) continue;
    if (module->oIsContainer() && !preview) continue;
    const CFileHead* head = module->pGetFileHead();
    // An unparsed module passes only when its head marks it as deleted. A parsed module passes
    // even without a head, which is why the next line tests head again.
    if (!module->oIsParsed() && (head == nullptr || head->eGetIssType() != eIssDeleted)) continue;
    if (head != nullptr) modules.push_back(head->rsGetFile());
  }
  // Complete paths: the business rules of the configuration's catalogue are
  // named relative to the folder the run started in, and the output copies
  // them from other folders.
  for (const std::unique_ptr<CBrex>& brex : mvBrexes) {
    // With the error argument, a failure of absolute() is reported through the variable instead of
    // thrown, and the name then goes out as it was stored.
    std::error_code error;
    const std::filesystem::path complete = std::filesystem::absolute(sUtf16ToUtf8(brex->rsGetFileComplete()), error);
    // Normalising works on the text alone: "/a/./b/../c" becomes "/a/c" without a look at the
    // disk.
    brexes.push_back(error ? brex->rsGetFileComplete() : sUtf8ToUtf16(complete.lexically_normal().string()));
  }
}

// Each list is optional, and a null pointer changes the routing: without pdfs a PDF file goes to
// images, and without images the remaining files are dropped. The lists are appended to, not
// cleared.
void CPubDataSet::GetValidImgs(std::vector<std::wstring>* images, std::vector<std::wstring>* pngs,
                               std::vector<std::wstring>* svgs, std::vector<std::wstring>* mp4s,
                               std::vector<std::wstring>* pdfs) const {
  using pressel_result_lists::sBackslashed;
  const bool tocList = mpRun != nullptr && mpRun->oIsTocStructTOCLIST();
  auto plain = [&](const std::wstring& file, const std::wstring& complete, const std::wstring& extension) {
    if (pdfs != nullptr && oCompEqualNoCase(extension, L"pdf"))
      pdfs->push_back(file);
    else if (images != nullptr)
      images->push_back(tocList ? complete : file);
  };
  for (const CGraph* graphic : mvGraphs) {
    if (!graphic->oExists() || graphic->oIsDefect()) continue;
    if (!graphic->rsGetSVGFile().empty() || !graphic->rsGetPNGFile().empty()) {
      // SVG has precedence over PNG, but only for a parsable graphic and a caller that takes SVGs.
      // A graphic with both files and a null svgs is therefore listed as PNG.
      if (svgs != nullptr && graphic->oIsParsable() && !graphic->rsGetSVGFile().empty())
        svgs->push_back(sBackslashed(graphic->rsGetSVGFile()));
      else if (pngs != nullptr && !graphic->rsGetPNGFile().empty())
        pngs->push_back(sBackslashed(graphic->rsGetPNGFile()));
      // A graphic with a converted file does not fall back to its original file, even when neither
      // list above took it.
      continue;
    }
    plain(graphic->rsGetFile(), graphic->rsGetFileComplete(), graphic->rsGetFileExt());
  }
  for (const CMedia* medium : mvMedias) {
    if (!medium->oExists() || medium->oIsDefect()) continue;
    // Unlike the graphics, a medium with an MP4 file falls back to its original file when the
    // caller passes no mp4s list.
    if (mp4s != nullptr && !medium->rsGetMP4File().empty())
      mp4s->push_back(sBackslashed(medium->rsGetMP4File()));
    else
      plain(medium->rsGetFile(), medium->rsGetFileComplete(), medium->rsGetFileExt());
  }
}

void CPubDataSet::GetValidSuppls(std::vector<std::wstring>& suppls, std::vector<std::wstring>& attachments,
                                 std::vector<std::wstring>& pdfAttachments) const {
  suppls.clear();
  attachments.clear();
  pdfAttachments.clear();
  CPubMainBase* run = mpRun;
  // Preview and supplement runs take all supplements. Other runs need at least one resolved
  // reference, so oCheck must have resolved them before this call.
  const bool all = run != nullptr && (run->oIsCreaPrvwIETD() || run->oIsCreaSUPPL());
  // The sets are shared by all supplements, so an attachment used by two of them is handed on
  // once, and both attachment lists come out sorted.
  std::set<std::wstring> others, pdfs;
  for (const std::unique_ptr<CSuppl>& suppl : mvSuppls) {
    if (!all && !suppl->oRefExist()) continue;
    if (suppl->pGetFileHead() != nullptr) suppls.push_back(suppl->pGetFileHead()->rsGetFile());
    suppl->FillValidAttachments(others, pdfs);
  }
  attachments.assign(others.begin(), others.end());
  pdfAttachments.assign(pdfs.begin(), pdfs.end());
}

void CPubDataSet::GetUsedCfgs(std::vector<std::wstring>& files) const {
  files.clear();
  for (const CFileHead* head : mvCfgs)
    if (head->oIsUsed()) files.push_back(head->rsGetFile());
}
