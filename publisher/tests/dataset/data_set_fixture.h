// A run with the module fixture's folders, file heads with chosen
// identification values, and a module class whose operations a test sets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../helpers/key_test_heads.h"
#include "../module/mod_fixture.h"
#include "dataset/data_set.h"
#include "module/mod_types.h"
#include "pressel/engine.h"

namespace data_set_test {

// A module head: file name, DMC, extension, issue, language and type.
class CDsHead : public key_test_heads::CKeyHead {
 public:
  CDsHead(const std::wstring& file, const std::wstring& dmc, const std::wstring& prod = L"",
          const std::wstring& code = L"", const std::wstring& issNo = L"001", const std::wstring& lang = L"en",
          eModType type = DESCRIPT, unsigned long major = 4)
      : CKeyHead(dmc, prod, code, issNo, lang, major) {
    msFile = file;
    meModType = type;
  }
  void SetCode(const std::wstring& code) { msCode = code; }
};

// A module whose parse, check and write run the test's function.
class CDsMod : public CMod {
 public:
  using FOperation = std::function<bool(CDsMod&)>;
  explicit CDsMod(FOperation operation) : mOperation(std::move(operation)) {}
  const std::wstring& rsGetTypeTag() const override { return gsPubEmpty; }
  CTag::eRelPath eGetTypeTag() const override { return static_cast<CTag::eRelPath>(0); }
  bool oParse(CMessage::CBlock&) override { return Run(); }
  bool oCheckIntern(CMessage::CBlock&) override { return Run(); }
  bool oCheckExtern(CMessage::CBlock&) override { return Run(); }
  bool oWrite(CMessage::CBlock&) override { return Run(); }
  int miRuns = 0;

 private:
  bool Run() {
    ++miRuns;
    return mOperation ? mOperation(*this) : true;
  }
  FOperation mOperation;
};

// A run object whose debug setting a test chooses.
class CDsRun : public CPubMain {
 public:
  using CPubMain::CPubMain;
  bool oIsDebug() const override { return moDebugRun; }
  bool moDebugRun = false;
};

class DataSetTest : public ::testing::Test {
 protected:
  DataSetTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) { ResetPubDllStop(); }
  ~DataSetTest() override { ResetPubDllStop(); }

  CPubDataSet& rSet() { return *mRun.pCGetDataSet(); }
  CDsHead& rHead(const std::wstring& file, const std::wstring& dmc, const std::wstring& prod = L"",
                 const std::wstring& code = L"", const std::wstring& issNo = L"001", const std::wstring& lang = L"en",
                 eModType type = DESCRIPT, unsigned long major = 4) {
    mvHeads.push_back(std::make_unique<CDsHead>(file, dmc, prod, code, issNo, lang, type, major));
    return *mvHeads.back();
  }
  // A module of the type registered through its head.
  template <class T>
  T* pAdd(const std::wstring& file, const std::wstring& dmc, eModType type) {
    return dynamic_cast<T*>(rSet().pCAddModule(&rHead(file, dmc, L"", L"", L"001", L"en", type), nullptr));
  }
  void SetCores(DWORD cores) { mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(cores); }
  static std::vector<std::wstring> vParams(const SMsgEvent& e) { return {e.sText}; }
  // The events of the id, as type and text.
  static std::vector<SMsgEvent> vEvents(const CRecordingListener& listener, DWORD id) {
    std::vector<SMsgEvent> out;
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == id) out.push_back(e);
    return out;
  }

  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CDsRun mRun;
  std::vector<std::unique_ptr<CDsHead>> mvHeads;
};

}  // namespace data_set_test
