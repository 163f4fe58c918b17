// The TOC section: profile list, TOC metadata and its checks.
#include <algorithm>

#include "library/message_ids.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "library/pub_text.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"

namespace {
// Stored behind AUTO and NONE, so PLV_3.4.0 gets index 2 and QOR_MUROK index 12; an entry put in
// between shifts the indexes of those after it.
const wchar_t* const kMandatorProfiles =
    L"PLV_3.4.0,PLV_3.3.1,PLV_3.3.0,PLV_3.2.3,PLV_3.2.2,PLV_3.2.1,PLV_3.2.0,PLV_3.1.0,PLV_3.0.0,QOR_TANQ,QOR_MUROK";
// Lets getters that return a reference answer "nothing" with an object that outlives the call.
const std::wstring kTocEmpty;
}  // namespace

// Written out because mTocMeta holds unique pointers, which cannot be copied; the copy gets
// STocMeta objects of its own. A new member has to be added here too, or copies keep its default.
CIniTOC::CIniTOC(const CIniTOC& other)
    : meTocStruct(other.meTocStruct),
      msTocPath(other.msTocPath),
      msTocFile(other.msTocFile),
      moBreak(other.moBreak),
      mvsMandators(other.mvsMandators),
      muMandator(other.muMandator),
      msMIRoot(other.msMIRoot),
      msMIDesc(other.msMIDesc),
      msMIRespMail(other.msMIRespMail),
      msMIRestrict(other.msMIRestrict),
      msTocCode(other.msTocCode),
      msTocLang(other.msTocLang),
      msTocIssno(other.msTocIssno),
      msTocTitle(other.msTocTitle),
      msPubTocCode(other.msPubTocCode),
      msPubTocLang(other.msPubTocLang),
      meFMNumApp(other.meFMNumApp) {
  for (int i = 0; i < 7; ++i) msFM[i] = other.msFM[i];
  for (const auto& [name, entry] : other.mTocMeta) mTocMeta.emplace(name, std::make_unique<STocMeta>(*entry));
}

// Builds the full copy first, so an exception while copying leaves this object unchanged. The last
// step needs a separate move assignment; without one the call would come back here without end.
CIniTOC& CIniTOC::operator=(const CIniTOC& other) {
  if (this == &other) return *this;
  CIniTOC copy(other);
  return *this = std::move(copy);
}

void CIniTOC::Init() {
  Clear();
  meTocStruct = TOCSTRUCT_TOC;
  moBreak = false;
  InitMandatorList(mvsMandators, kMandatorProfiles);
  // Index 1 is NONE, which InitMandatorList puts second.
  muMandator = 1;
  meFMNumApp = FMNUMAPP_A1A2A3;
}

// Leaves the mandator index and the enum settings as they were; until the list is filled again,
// rsGetMandator gives an empty text.
void CIniTOC::Clear() {
  msTocPath.clear();
  msTocFile.clear();
  mvsMandators.clear();
  mTocMeta.clear();
  msMIRoot.clear();
  msMIDesc.clear();
  msMIRespMail.clear();
  msMIRestrict.clear();
  msTocCode.clear();
  msTocLang.clear();
  msTocTitle.clear();
  for (std::wstring& name : msFM) name.clear();
}

// Entries are stored in upper case, while uGetMandatorIndex and oIsValidMandator compare exactly,
// so "plv_3.4.0" is not found.
void CIniTOC::InitMandatorList(std::vector<std::wstring>& list, const std::wstring& text) {
  list.clear();
  list.push_back(L"AUTO");
  list.push_back(L"NONE");
  std::vector<std::wstring> parts;
  SplitString(parts, text, L',');
  for (std::wstring& part : parts) {
    TrimBlanks(part);
    list.push_back(sToUpper(part));
  }
}

const std::wstring& CIniTOC::rsGetMandator() const {
  return muMandator < mvsMandators.size() ? mvsMandators[muMandator] : kTocEmpty;
}

DWORD CIniTOC::uGetMandatorIndex(const std::wstring& name, DWORD fallback) const {
  for (std::size_t i = 0; i < mvsMandators.size(); ++i)
    if (mvsMandators[i] == name) return static_cast<DWORD>(i);
  return fallback;
}

bool CIniTOC::oIsValidMandator(const std::wstring& name) const {
  return std::find(mvsMandators.begin(), mvsMandators.end(), name) != mvsMandators.end();
}

bool CIniTOC::oIsMandantOf(const wchar_t* prefix) const { return oStartsWith(rsGetMandator(), prefix, false); }

// Unless oIsMandantQOR holds, PLV_3.4.0 gives "_PLV_3.4.0", NONE gives "_NONE" and an index
// outside the list gives an empty suffix.
std::wstring CIniTOC::sGetSchemaSuffix() const {
  if (oIsMandantQOR()) return L"_qor";
  const std::wstring& entry = rsGetMandator();
  return entry.empty() ? std::wstring() : L"_" + entry;
}

void CIniTOC::AddTocMeta(const std::wstring& file, const std::wstring& title, const std::wstring& materialNo,
                         const std::wstring& techRegCode) {
  // The first entry for a file wins; later ones are dropped without a message.
  if (mTocMeta.count(file) != 0) return;
  mTocMeta.emplace(file, std::make_unique<STocMeta>(STocMeta {file, title, materialNo, techRegCode}));
}

// The map keeps ownership: the pointer survives further AddTocMeta calls, but not Clear or an
// assignment to this object.
const STocMeta* CIniTOC::pFindTocMeta(const std::wstring& file) const {
  auto it = mTocMeta.find(file);
  return it == mTocMeta.end() ? nullptr : it->second.get();
}

const std::wstring& CIniTOC::rsGetTechRegCode() const {
  std::wstring name;
  SplitPath(msTocFile, nullptr, &name);
  const STocMeta* entry = pFindTocMeta(name);
  return entry != nullptr ? entry->sTechRegCode : kTocEmpty;
}

void CIniTOC::CheckTocMeta(CPubMainBase* run) const {
  // Runs of these kinds are not checked at all; a null run is, with an empty module path.
  if (run != nullptr &&
      (run->oIsCreaSUSPEND() || run->oIsCreaRESUME() || run->oIsCreaSUPPL() || run->oIsCreaSUSPEND_Part() ||
       run->oIsCreaRESUME_Part() || run->oIsCreaAPPLIC()))
    return;
  CMessage& hub = rCGetMsgInst();
  for (const auto& [name, entry] : mTocMeta) {
    std::wstring module = run != nullptr ? run->rsGetPathInModule() : std::wstring();
    if (!oFileExist(pressel::sJoinPath(module, name))) hub.Write(MSG_ERROR, pressel_msg::kFollowingTOCDefinedTocMetaMissing, name);
    for (const auto& [otherName, other] : mTocMeta) {
      if (other.get() == entry.get()) continue;
      // Two empty codes are no clash, so both must be set before they are compared.
      if (!entry->sTechRegCode.empty() && !other->sTechRegCode.empty() &&
          oCompEqualNoCase(entry->sTechRegCode, other->sTechRegCode))
        hub.Write(MSG_WARN, pressel_msg::kFollowingTOCsDefinedTocMetaGiven, name, entry->sTechRegCode, otherName, other->sTechRegCode);
      if (!entry->sMaterialNo.empty() && !other->sMaterialNo.empty() &&
          oCompEqualNoCase(entry->sMaterialNo, other->sMaterialNo))
        hub.Write(MSG_WARN, pressel_msg::kFollowingTOCsDefinedTocMetaGivenMaterial, name, entry->sMaterialNo, otherName, other->sMaterialNo);
    }
  }
}
