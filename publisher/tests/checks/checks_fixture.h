// Modules whose checks the tests call one by one, element objects built from
// hand-made DOM fragments, and the messages of the checks as (type, text).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"
#include "xml/document.h"
#include "xml/node.h"

namespace checks_test {

// A module of the class Base whose checks are reachable, whose type's own
// internal check runs the test's function, and whose status a test fills;
// it belongs to the run it is made for.
template <class Base>
class TCheckMod : public Base {
 public:
  TCheckMod(const CFileHead* head, CPubMainBase* run) {
    this->mpCFileHead = head;
    this->mpRun = run;
  }
  using CMod::CheckCSNRefs;
  using CMod::CheckEntities;
  using CMod::CheckFigGraphHotspots;
  using CMod::CheckFigure;
  using CMod::CheckFigures;
  using CMod::CheckMultimedias;
  using CMod::CheckREFS;
  using CMod::CheckRefDMs;
  using CMod::CheckRefWaCa;
  using CMod::CheckStatus;
  using CMod::CheckSymbols;
  using CMod::CheckTRRefs;
  using CMod::CheckTables;
  using CMod::CheckXREF;
  using CMod::CheckXREFs;
  using CMod::CorrectXREFType;
  using CMod::CorrectXREFTypes;

  void CheckInternExtended() override {
    if (mfIntern) mfIntern();
  }
  void CheckExternExtended() override {
    if (mfExtern) mfExtern();
  }
  bool oCheckModelForTest(CTagModel* model, bool isInline) { return this->oCheckModel(model, isInline); }
  void CheckApplicForTest(CTagApplic* status, const std::vector<CTagApplic*>& inlines) {
    this->CheckApplic(status, inlines);
  }
  void UseEntity(const std::wstring& name, DWORD usage) { this->mmapEntities.at(name)->AddUsage(usage); }
  void SetParsed() { this->moParsed = true; }
  CDMStatus& rStatus() { return this->mCStatus; }
  std::function<void()> mfIntern;
  std::function<void()> mfExtern;
};
using CCheckMod = TCheckMod<CModDesc>;

// A run whose debug answer the test chooses.
class CChecksRun : public CPubMain {
 public:
  using CPubMain::CPubMain;
  bool oIsDebug() const override { return moDebugRun; }
  bool moDebugRun = false;
};

// One message as the listener saw it.
struct SMsg {
  eMessageType eType;
  std::wstring sText;
  bool operator==(const SMsg& other) const { return eType == other.eType && sText == other.sText; }
};
inline std::ostream& operator<<(std::ostream& out, const SMsg& m) {
  return out << static_cast<int>(m.eType) << ":" << std::string(m.sText.begin(), m.sText.end());
}

// The messages of the checks, without the block headings, the block ends and
// the warnings of steps other work builds.
class CCheckListener : public CRecordingListener {
 public:
  std::vector<SMsg> vChecks() const {
    std::vector<SMsg> out;
    for (const SMsgEvent& e : mvEvents) {
      if (e.eType == MSG_FINISHED || e.eType == MSG_FILE) continue;
      if (e.uId == pressel_msg::kStepNotBuilt && e.sText.find(L"not built yet") != std::wstring::npos) continue;
      out.push_back({e.eType, e.sText});
    }
    return out;
  }
  std::vector<DWORD> vIds() const {
    std::vector<DWORD> out;
    for (const SMsgEvent& e : mvEvents)
      if (e.eType != MSG_FINISHED && e.eType != MSG_FILE &&
          !(e.uId == pressel_msg::kStepNotBuilt && e.sText.find(L"not built yet") != std::wstring::npos))
        out.push_back(e.uId);
    return out;
  }
  void Clear() { mvEvents.clear(); }
};

// The module's corrections as "vxid|kind|name|value".
inline std::vector<std::wstring> vCorrections(const CMod& module) {
  std::vector<std::wstring> out;
  for (const CMod::SCorrection& c : module.rvGetCorrections())
    out.push_back(c.msVXId + L"|" + std::to_wstring(c.meKind) + L"|" + c.msName + L"|" + c.msValue);
  return out;
}

class ChecksTest : public ::testing::Test {
 protected:
  ChecksTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    rCGetMsgInst().SetDebug(true);
    CPubMainBase::gmVXInternalLog.mpRun = &mRun;
    CPubMainBase::gmVXInternalLog.Init(mDir.sPath("VXIntern.log"), true);
  }
  ~ChecksTest() override {
    CPubMainBase::gmVXInternalLog.mpRun = nullptr;
    CPubMainBase::gmVXInternalLog.Init(mDir.sPath("closed.log"), true);
  }

  // A description module of the issue, with a head made for it.
  CCheckMod& rModule(double issue = 2.3) {
    mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(DESCRIPT, issue)));
    mvModules.push_back(std::make_unique<CCheckMod>(mvHeads.back().get(), &mRun));
    return *mvModules.back();
  }
  // The document element of the text, kept loaded for the test.
  CXmlNode Load(const std::wstring& text) {
    mvDocs.push_back(CXmlDocument::create());
    EXPECT_TRUE(mvDocs.back().loadXML(text)) << mvDocs.back().parseError().sReason;
    return mvDocs.back().documentElement();
  }
  // The run's mandator (from a list holding it).
  void SetMandator(const std::wstring& name) {
    CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
    toc.Clear();
    for (const wchar_t* entry : {L"NONE", L"QOR", L"PLV_3.4.0", L"PLV_3.3.1"}) toc.AddToMandatorList(entry);
    toc.SetMandator(name, 0);
  }
  static std::vector<std::wstring> vCorrections(const CMod& module) { return checks_test::vCorrections(module); }

  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CChecksRun mRun;
  std::vector<std::unique_ptr<CFileHead>> mvHeads;
  std::vector<std::unique_ptr<CCheckMod>> mvModules;
  std::vector<CXmlDocument> mvDocs;
};

}  // namespace checks_test
