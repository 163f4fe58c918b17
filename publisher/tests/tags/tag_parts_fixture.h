// Element objects of applicability and parts data in a run whose mandator a
// test chooses, with IPC modules of either generation.
#pragma once

#include <string>

#include "dataset/data_set.h"
#include "module/mod_types.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "tags/tag_fixture.h"

namespace tag_parts_test {

// A second run (with its own data set) under the mandator, handed to the
// modules a test makes for it.
struct SOtherRun {
  SOtherRun(SPublish& job, const std::wstring& mandator) : mRun(job, eLangEnglish, nullptr, nullptr) {
    CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
    toc.Clear();
    toc.AddToMandatorList(mandator);
    toc.SetMandator(mandator, 0);
  }
  CPubDataSet& rDataSet() { return *mRun.pCGetDataSet(); }

  CPubMain mRun;
};

class TagPartsTest : public tag_test::TagTest {
 protected:
  TagPartsTest() {
    CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
    toc.Clear();
    for (const wchar_t* name : {L"NONE", L"QOR", L"PLV_3.4.0", L"PLV_3.3.1"}) toc.AddToMandatorList(name);
    SetMandator(L"NONE");
  }
  void SetMandator(const std::wstring& name) { mRun.pCGetPubSetsNotConst()->rGetIniTOC().SetMandator(name, 0); }
  CModIPC& rIpcModule(double issue = 2.3) {
    mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(IPC, issue)));
    mvModules.emplace_back(CMod::pCCreate(mvHeads.back().get(), nullptr, &mRun));
    auto* ipc = dynamic_cast<CModIPC*>(mvModules.back().get());
    EXPECT_NE(ipc, nullptr);
    return *ipc;
  }
  CPubDataSet& rDataSet() { return *mRun.pCGetDataSet(); }
};

}  // namespace tag_parts_test
