// Choice of the generation and the lookups of the vocabulary.
#include <atomic>
#include <iterator>
#include <mutex>
#include <utility>

#include "fundel/text_tests.h"
#include "input/file_head.h"
#include "messages/helpers.h"
#include "pressel/tag.h"
#include "vocabulary/tables.h"
#include "vocabulary/vocabulary.h"

// Chooses the vocabulary of a file by its schema major and answers the lookups on it. The first
// lookup of a major below 8 builds the one static vocabulary, whose constructor fills a table from
// major to tag instance; later lookups just index that table. A major without an instance gives
// the empty text, false, a none value or the caller's fallback, so callers need no check of their
// own. The annotation names here do not depend on a generation and are blank until oInitTag has
// run.
std::array<std::wstring, CTag::eVXNameCount>& rGetVXNames() {
  static std::array<std::wstring, CTag::eVXNameCount> names;
  return names;
}

namespace {
// The generation of each schema major below 8; filled when the vocabulary is
// built, so a lookup is one test and one index.
const CTag* gapTagByMajor[8] = {};
// Publishes the plain pointers of gapTagByMajor: a thread that reads true with acquire also sees
// the pointers written before the release store.
std::atomic<bool> goTagByMajorReady{false};
}  // namespace

// Both tag members are constructed before this body runs, so the table points at finished objects.
// It holds addresses inside this object, so a second instance would redirect all lookups to
// itself.
SVocabulary::SVocabulary() {
  moTagInit = CTag::oInitTag();
  for (unsigned long major : {1ul, 2ul}) gapTagByMajor[major] = &mCTag2;
  // Majors 0 and 3 get no entry and stay null.
  for (unsigned long major : {4ul, 5ul, 6ul, 7ul}) gapTagByMajor[major] = &mCTag4;
  goTagByMajorReady.store(true, std::memory_order_release);
}

// The language lets one thread build the static while others wait. The constructor must not come
// back here, for instance through rsGet, because re-entering the initialisation is undefined.
const SVocabulary& rGetVocabulary() {
  static const SVocabulary vocabulary;
  return vocabulary;
}

namespace {
std::once_flag goVXNamesOnce;
}  // namespace

// call_once makes repeated and concurrent calls harmless. The names are written through
// rGetVXNames and not through the vocabulary, which may still be under construction.
bool CTag::oInitTag() {
  std::call_once(goVXNamesOnce, [] {
    auto& names = rGetVXNames();
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = pressel_vocabulary::kVXNames[i];
  });
  return true;
}

unsigned long CTag::uGetSchemaMajor(const CFileHead* head) { return head ? head->uGetSchemaMajor() : 1; }

namespace {
// No head counts as major 1 and gives mCTag2; major 5 gives mCTag4; 3 and 9 give null.
inline const CTag* pTagFor(const CFileHead* head) {
  const unsigned long major = head ? head->uGetSchemaMajor() : 1;
  // Keeps the index below in range, and must stay ahead of it.
  if (major >= std::size(gapTagByMajor)) return nullptr;
  if (!goTagByMajorReady.load(std::memory_order_acquire)) rGetVocabulary();  // the first lookup builds it
  return gapTagByMajor[major];
}
}  // namespace

const CTag* CTag::pChoose(const CFileHead* head) { return pTagFor(head); }

// The reference points into the static vocabulary or at gsPubEmpty, so it can be kept without a
// copy. The id is not checked against the array size.
const std::wstring& CTag::rsGet(eName id, const CFileHead* head) {
  const CTag* tag = pTagFor(head);
  return tag ? tag->mvsNames[id] : gsPubEmpty;
}
const std::wstring& CTag::rsGet(eRelPath id, const CFileHead* head) {
  const CTag* tag = pTagFor(head);
  return tag ? tag->mvsRelPaths[id] : gsPubEmpty;
}
const std::wstring& CTag::rsGet(ePath id, const CFileHead* head) {
  const CTag* tag = pTagFor(head);
  return tag ? tag->mvsPaths[id] : gsPubEmpty;
}
const std::wstring& CTag::rsGet(eSuppl id, const CFileHead* head) {
  const CTag* tag = pTagFor(head);
  return tag ? tag->mvsSuppls[id] : gsPubEmpty;
}
const std::wstring& CTag::rsGet(eCfg id, const CFileHead* head) {
  const CTag* tag = pTagFor(head);
  return tag ? tag->mvsCfgs[id] : gsPubEmpty;
}
const std::wstring& CTag::rsGet(eVXName id) {
  // Called for its effect: it makes sure the names are filled.
  rGetVocabulary();
  return rGetVXNames()[id];
}

bool CTag::oIsTagElement(const std::wstring& name, const CFileHead* head) {
  const CTag* tag = pTagFor(head);
  return tag && tag->rvsGetTagElems().count(name) != 0;
}

// The prefix must be given without its number: co is found, co51 is not.
bool CTag::oBrexAttrValAllowed(const CFileHead* head, const std::wstring& prefix) {
  const CTag* tag = pTagFor(head);
  return tag && tag->mvsBrexValPrefixes.count(prefix) != 0;
}

bool CTag::oIsBrexAttrRangePredefined(const CFileHead* head, const std::wstring& path) {
  const CTag* tag = pTagFor(head);
  if (!tag) return false;
  // The set holds endings, so it is walked and not searched: for major 4, //para/@color matches
  // through /@color.
  for (const auto& ending : tag->mvsBrexRangeAttribs)
    if (oEndsWith(path, ending.c_str(), true)) return true;
  return false;
}

// eNameCount means not found and must not be used as an index.
CTag::eName CTag::eGetCascElemName(const std::wstring& name, const CFileHead* head) {
  const CTag* tag = pTagFor(head);
  if (!tag) return eNameCount;
  auto it = tag->mmCascNameByText.find(name);
  return it == tag->mmCascNameByText.end() ? eNameCount : it->second;
}

// The fallback covers both an unknown text and an unsupported major.
eXREFType CTag::eGetXREFType(const std::wstring& text, const CFileHead* head, eXREFType fallback) {
  const CTag* tag = pTagFor(head);
  if (!tag) return fallback;
  auto it = tag->mmXREFTypeByText.find(text);
  return it == tag->mmXREFTypeByText.end() ? fallback : it->second;
}

const std::wstring& CTag::rsGetXREFType(eXREFType type, const CFileHead* head) {
  const CTag* tag = pTagFor(head);
  if (!tag) return gsPubEmpty;
  auto it = tag->mmXREFTypeText.find(type);
  return it == tag->mmXREFTypeText.end() ? gsPubEmpty : it->second;
}

namespace {

// Compares the whole text, case included, and returns the first match.
template <typename E, std::size_t N>
E eMapValue(const std::wstring& value, const std::pair<const wchar_t*, E> (&texts)[N], E fallback) {
  for (const auto& [text, result] : texts)
    if (value == text) return result;
  return fallback;
}

}  // namespace

eElecChgInfo CTag::eGetAttrElecChgInfo(const std::wstring& value, const CFileHead* head) {
  static const std::pair<const wchar_t*, eElecChgInfo> texts[] = {
      {L"add", eElecChgAdd}, {L"modify", eElecChgModify}, {L"delete", eElecChgDelete}};
  // A valid value still gives eElecChgNone if the major has no vocabulary.
  return pTagFor(head) ? eMapValue(value, texts, eElecChgNone) : eElecChgNone;
}

eElecWireState CTag::eGetAttrElecWireState(const std::wstring& value, const CFileHead* head) {
  static const std::pair<const wchar_t*, eElecWireState> texts[] = {{L"active", eWireActive},
                                                                     {L"stowed", eWireStowed},
                                                                     {L"pigtail", eWirePigtail},
                                                                     {L"notactiv", eWireNotActiv},
                                                                     {L"logconn", eWireLogConn}};
  return pTagFor(head) ? eMapValue(value, texts, eWireNone) : eWireNone;
}

// Has its own loop because case is ignored here. An unknown value also gives eIssNew, so that
// result does not prove the attribute said new.
eIssType CTag::eGetAttrIssNoType(const std::wstring& value, const CFileHead* head) {
  static const std::pair<const wchar_t*, eIssType> texts[] = {
      {L"new", eIssNew},         {L"changed", eIssChanged},
      {L"deleted", eIssDeleted}, {L"revised", eIssRevised},
      {L"status", eIssStatus},   {L"rinstate-changed", eIssRinstateChanged},
      {L"rinstate-revised", eIssRinstateRevised}, {L"rinstate-status", eIssRinstateStatus}};
  if (!pTagFor(head)) return eIssNew;
  for (const auto& [text, result] : texts)
    if (oCompEqualNoCase(value, std::wstring(text))) return result;
  return eIssNew;
}

eApplicTcType CTag::eGetAttrTechcondTcType(const std::wstring& value, const CFileHead* head) {
  static const std::pair<const wchar_t*, eApplicTcType> texts[] = {
      {L"pre", eTcPre}, {L"post", eTcPost}, {L"preandpo", eTcPreAndPost}};
  const CTag* tag = pTagFor(head);
  // Comparing with the address of mCTag2 rejects null and mCTag4 in one test: pre gives eTcPre for
  // major 2 or no head, and eTcNone for major 4.
  if (tag != &rGetVocabulary().mCTag2) return eTcNone;  // issue 4 and no vocabulary
  return eMapValue(value, texts, eTcNone);
}
