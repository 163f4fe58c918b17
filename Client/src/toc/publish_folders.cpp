// The cores of the publication folder dialogs and of the new-instruction
// dialog: texts, enabling rules, checks and results without widgets.
#include "quillon/toc/publish_folders.h"

#include "fundel/convert.h"
#include "quillon/admin/export_defs.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/project_calls.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace quillon {

namespace {

// Both limits count UTF-8 bytes, not characters: a component of 200 letters "ä" takes 400 bytes
// and is refused.
constexpr std::size_t kMaxComponentBytes = 255, kMaxPathBytes = 4095;
constexpr std::uint32_t kDtdXml = 2, kDtdSchema = 4;

std::size_t uUtf8Bytes(const std::wstring& text) { return sEncodeUTF8(text).size(); }

// The sets remove duplicate endings and sort them, which fixes the order of the lists in the
// dialog.
void AddEndings(std::set<std::wstring>& set, const std::wstring& first, const std::wstring& second) {
  if (!first.empty()) set.insert(first);
  if (!second.empty()) set.insert(second);
}

}  // namespace

// Null lists count as empty. The metadata fields are first turned into id and name pairs, from
// which the rule and its two preview texts are built.
SPrefixSuffix PrefixSuffixOf(const SExportDefList* elements, const SMetaDefList* fields) {
  std::vector<SExportField> named;
  for (std::int32_t i = 0; fields != nullptr && i < fields->miCount; ++i)
    named.push_back(SExportField{fields->pItems()[i].miId, sExportFieldName(fields->pItems()[i])});
  const std::wstring builtIns[2] = {sToolText(quillon_msg::kLanguage), sToolText(quillon_msg::kVersion50834)};
  const SExportRule rule = BuildExportRule(elements != nullptr ? elements->pItems() : nullptr,
                                           elements != nullptr ? elements->miCount : 0, named, builtIns);
  return SPrefixSuffix{sExportPreview(rule.mPrefix), sExportPreview(rule.mSuffix)};
}

SPrefixSuffix BuildPrefixSuffixText(bool documents) {
  SMetaDefList* fields = nullptr;
  SExportDefList* elements = nullptr;
  SPrefixSuffix texts;
  // The second list is requested just when the first call succeeds. On failure both texts stay
  // empty, and oUseEnabled then keeps their boxes off.
  if (oRpcMetaDefList(rSession(), documents, nullptr, fields) && oRpcExportDefList(rSession(), documents, nullptr, elements))
    texts = PrefixSuffixOf(elements, fields);
  // Reached on success and failure alike, so a list from the first call is released even when the
  // second one fails.
  FreeRpcMetaDefList(fields);
  RpcFreeValue(elements);
  return texts;
}

// Accepts absolute paths. "/a/b/" passes because its last, empty component ends at the end of the
// string; "/a//b" fails because the empty component at position 3 does not. A single "/" passes
// too.
bool oIsPublishPathValid(const std::wstring& folder) {
  if (folder.empty() || folder.front() != L'/' || uUtf8Bytes(folder) > kMaxPathBytes) return false;
  std::size_t start = 1;
  while (start <= folder.size()) {
    std::size_t end = folder.find(L'/', start);
    if (end == std::wstring::npos) end = folder.size();
    const std::wstring part = folder.substr(start, end - start);
    // A trailing "/" ends the path; any other empty component is refused.
    if (part.empty() ? end != folder.size() : uUtf8Bytes(part) > kMaxComponentBytes) return false;
    start = end + 1;
  }
  return true;
}

// An empty folder gets its own message; 0 means the folder can be used.
DWORD uCheckTargetFolder(const std::wstring& folder) {
  if (folder.empty()) return quillon_msg::kPublicationDirectoryMustNotEmpty;
  return oIsPublishPathValid(folder) ? 0 : quillon_msg::kTargetDirectoryInvalid;
}

CPublishFolderCore::CPublishFolderCore(std::wstring folder, bool tocMode, bool documents, std::uint32_t pubFlags)
    : msFolder(std::move(folder)), mbDocuments(tocMode || documents), muPubFlags(pubFlags) {}

// Indexes 0 and 1 are prefix and suffix for documents, 2 and 3 the same for graphics, and just the
// pair of the current mode is filled. Bit i of userDefaults presets box i: the value 13 ticks box
// 0 for documents, or boxes 2 and 3 for graphics.
void CPublishFolderCore::Load(const SPrefixSuffix& texts, std::uint32_t userDefaults, const SMasterSlaveRuleList* rules) {
  const int first = mbDocuments ? 0 : 2;
  masTexts[first] = texts.msPrefix;
  masTexts[first + 1] = texts.msSuffix;
  for (int i = 0; i < 4; ++i) mabUse[i] = (i / 2 == first / 2) && (userDefaults & (1u << i)) != 0;
  std::set<std::wstring> docs, graphics;
  for (std::int32_t i = 0; rules != nullptr && i < rules->miCount; ++i) {
    const SMasterSlaveRule& rule = rules->pItems()[i];
    AddEndings(rule.mbFlag1 ? docs : graphics, rpcmain::sTextOf(rule.mpwText1), rpcmain::sTextOf(rule.mpwText2));
  }
  mvsDocEndings.assign(docs.begin(), docs.end());
  mvsGraphicEndings.assign(graphics.begin(), graphics.end());
  // The ticks run parallel to the endings by index, so they are resized with them; earlier ticks
  // are lost when Load runs again.
  mvDocTicks.assign(mvsDocEndings.size(), false);
  mvGraphicTicks.assign(mvsGraphicEndings.size(), false);
}

// A box whose text is empty cannot be used, even if the user defaults ticked it; GetResults asks
// this again before it sets the bit.
bool CPublishFolderCore::oUseEnabled(int i) const {
  return (i / 2 == (mbDocuments ? 0 : 1)) && !masTexts[i].empty();
}

bool CPublishFolderCore::oDocEndingsLabel() const { return mbDocuments && (muPubFlags & kPubFlagDocuments) != 0; }

// Endings are not offered when all graphics with the same ICN are exported anyway.
bool CPublishFolderCore::oGraphicEndingsLabel() const {
  return (muPubFlags & kPubFlagGraphics) != 0 && (muPubFlags & kPubFlagSameIcn) == 0;
}

// Replaces folder but adds to the other three: bits are or-ed into options and endings are
// appended. The caller must pass them initialized.
void CPublishFolderCore::GetResults(std::wstring& folder, std::uint32_t& options, std::vector<std::wstring>& docEndings,
                                    std::vector<std::wstring>& graphicEndings) const {
  folder = msFolder;
  for (int i = 0; i < 4; ++i)
    if (mabUse[i] && oUseEnabled(i)) options |= 1u << i;
  for (std::size_t i = 0; i < mvsDocEndings.size(); ++i)
    if (mvDocTicks[i] && oDocEndingsList()) docEndings.push_back(mvsDocEndings[i]);
  for (std::size_t i = 0; i < mvsGraphicEndings.size(); ++i)
    if (mvGraphicTicks[i] && oGraphicEndingsList()) graphicEndings.push_back(mvsGraphicEndings[i]);
}

// One set of options shared by all callers and kept until the program ends, so the dialog reopens
// with the last choices. The 0 for the cores means that none were chosen yet.
SPubInfoOptions& rRememberedViewerOptions() {
  static SPubInfoOptions options = [] {
    SPubInfoOptions first;
    first.mbCreateElectric = 1;
    first.mbDebug = 1;
    first.muUsedCores = 0;
    first.muSymScale = 100;
    return first;
  }();
  return options;
}

CViewerFolderCore::CViewerFolderCore(std::wstring folder, std::uint32_t, DWORD processors)
    : msFolder(std::move(folder)), muProcessors(processors == 0 ? 1 : processors) {
  const SPubInfoOptions& remembered = rRememberedViewerOptions();
  // Limits the remembered number to this machine. With 8 processors, 0 and 12 both become 8, while
  // 4 stays 4.
  muCores = remembered.muUsedCores == 0 || remembered.muUsedCores > muProcessors ? muProcessors : remembered.muUsedCores;
  mbDebug = remembered.mbDebug != 0;
  mbPdf = remembered.mbCreatePDF != 0;
  mbWiring = remembered.mbCreateElectric != 0;
  muScale = remembered.muSymScale;
}

// Returns 0 or the message id for the folder. The choices above the folder test are remembered
// even if it fails; debug, cores and scale just after it passes.
DWORD CViewerFolderCore::uOk() {
  SPubInfoOptions& remembered = rRememberedViewerOptions();
  remembered.mbSixth = 1;
  remembered.mbCreatePDF = mbPdf ? 1 : 0;
  remembered.mbCreateSVG = 1;
  remembered.mbCreateElectric = mbWiring ? 1 : 0;
  remembered.mbCreatePackets = mbPacket ? 1 : 0;
  if (const DWORD fault = uCheckTargetFolder(msFolder)) return fault;
  remembered.mbDebug = mbDebug ? 1 : 0;
  remembered.muUsedCores = muCores;
  remembered.muSymScale = muScale;
  return 0;
}

// Reads the remembered options rather than the fields of this dialog, so uOk has to succeed first.
// In pubFlags the sub-TOC bit alone is changed.
void CViewerFolderCore::GetOptions(std::wstring& folder, std::uint32_t& pubFlags, SPubInfoOptions& options) const {
  folder = msFolder;
  options = rRememberedViewerOptions();
  if (options.mbSixth)
    pubFlags |= kPubFlagSubTocs;
  else
    pubFlags &= ~kPubFlagSubTocs;
}

// Offers the kinds that suit the project. Outside S1000D the TOC mode makes no difference, and
// without a DTD the TOC export alone is left, which matches uPublishRefusal.
std::vector<SNewInstructionRow> vNewInstructionRows(bool s1000d, bool tocMode, std::uint32_t projectFlags) {
  const SNewInstructionRow tocExport{L"TOC-Export", L"XML", kPubTocExport, kFormatXML};
  const SNewInstructionRow fmBook{L"FmBook", L"BOOK", kPubFmBook, kFormatBOOK};
  const SNewInstructionRow structure{L"Structure", L"XML", kPubStructure, kFormatXML};
  const std::uint32_t dtd = projectFlags & 0xFFFFu;
  std::vector<SNewInstructionRow> rows;
  if (s1000d) {
    if (tocMode) {
      rows = {tocExport, fmBook};
      // Left out for XML DTD projects, for which oWritePubInfo would refuse to write the job file.
      if ((dtd & kDtdXml) == 0) rows.push_back({L"PublishIETD", L"XML", kPubViewer, kFormatXML});
      rows.push_back({L"Info Object", L"XML", kPubInfoObject, kFormatXML});
      if ((dtd & kDtdSchema) != 0) {
        rows.push_back({L"PM 2.3", L"XML", kPubPM23, kFormatXML});
        rows.push_back({L"PM 4.1", L"XML", kPubPM41, kFormatXML});
      }
      rows.push_back(structure);
    }
    // Added in both modes. Outside TOC mode these are the sole rows, just as vShown lists DDN
    // instructions alone there.
    rows.push_back({L"DDN", L"SGML", kPubDDN, kFormatSGML});
    rows.push_back({L"DDN", L"XML", kPubDDN, kFormatXML});
  } else if (dtd != 0) {
    rows = {tocExport, fmBook, structure};
  } else {
    rows = {tocExport};
  }
  return rows;
}

std::wstring sPubKindText(std::int32_t kind) {
  // The position is the kind minus 1, so kind 3 reads "DDN". The order must follow the kind
  // constants, and a new kind needs the upper bound raised too.
  static const wchar_t* const kTexts[] = {L"Structure", L"Info Object", L"DDN",         L"FmBook",    L"TOC-Export", L"FoTrans",
                                          L"FmPublish", L"PM 2.3",      L"PublishIETD", L"PublishFM", L"PM 4.1"};
  return kind >= 1 && kind <= 11 ? kTexts[kind - 1] : L"";
}

std::wstring sPubFormatText(std::int32_t kind, std::int32_t format) {
  // These kinds have no format to choose, so the stored number is ignored and dashes are shown.
  if (kind == kPubFoTrans || kind == kPubFmPublish || kind == kPubPublishFM) return L"-----";
  switch (format) {
    case kFormatSGML: return L"SGML";
    case kFormatXML: return L"XML";
    case kFormatBOOK: return L"BOOK";
    default: return L"";
  }
}

}  // namespace quillon
