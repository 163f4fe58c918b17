// SGML inputs converted to XML, in process and through the converter program.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "input/sgml_input.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"

namespace sgml_input_test {

std::string sSgml(const std::string& text, const char* publicId = "-//S1000D//DTD S1000D Description 20030531//EN") {
  return std::string("<!DOCTYPE dmodule PUBLIC \"") + publicId + "\">\n<dmodule id=\"m1\">\n<para>" + text +
         "\n</dmodule>\n";
}

std::string sRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A conversion on 1 or 2 cores (1: in process; 2: a converter process per
// file).
class SgmlInputTest : public ::testing::TestWithParam<DWORD> {
 protected:
  SgmlInputTest() {
    rCGetMsgInst().SetMsgLang(eLangEnglish);
    std::filesystem::create_directories(mDir.sPath("in/sub"));
    std::filesystem::create_directories(mDir.sPath("out"));
  }
  ~SgmlInputTest() override { ResetPubDllStop(); }
  bool oConvert() {
    return ConvertSgmlInput(sToWString(mDir.sPath("in")), sToWString(mDir.sPath("out")),
                            sToWString(std::string(ZERAN_TEST_DATA) + "/sgml/catalog"), nullptr, GetParam());
  }
  DWORD uFailure() {
    try {
      oConvert();
    } catch (const CVXExceptionW& e) {
      return e.uGetErrID();
    } catch (const CVXExceptionA& e) {
      return e.uGetErrID();
    }
    return 0;
  }
  bool oOut(const char* name) const { return std::filesystem::exists(mDir.sPath(std::string("out/") + name)); }

  CHubReset mReset;
  CTempDir mDir;
};

TEST_P(SgmlInputTest, ConvertsTheFolderOnlyAndReplacesOlderOutputs) {
  CRecordingListener listener;
  EXPECT_FALSE(oConvert());  // nothing to convert: no message
  EXPECT_TRUE(listener.mvEvents.empty());

  mDir.sWrite("in/a.sgm", sSgml("Alpha"));
  mDir.sWrite("in/b.SGML", sSgml("Beta"));
  mDir.sWrite("in/sub/c.sgm", sSgml("Gamma"));
  mDir.sWrite("out/a.xml", "old");
  EXPECT_TRUE(oConvert());
  EXPECT_TRUE(listener.oHas(MSG_STEP, pressel_msg::kPreProcessConvertSGMLFiles));
  int blocks = 0;
  for (const SMsgEvent& e : listener.mvEvents) {
    if (e.uId == 36274) {
      EXPECT_EQ(e.sText, L"Number of SGML files: 2");
    }
    if (e.uId == 36259) ++blocks;
  }
  EXPECT_EQ(blocks, 2);
  const std::string a = sRead(mDir.sPath("out/a.xml"));
  EXPECT_NE(a.find("<para>Alpha"), std::string::npos) << a;
  EXPECT_NE(a.find("<!DOCTYPE dmodule"), std::string::npos);
  EXPECT_TRUE(oOut("b.xml"));
  EXPECT_FALSE(oOut("c.xml"));
}

TEST_P(SgmlInputTest, SameOutputNameAndUnknownDocumentType) {
  CRecordingListener listener;
  mDir.sWrite("in/x.sgm", sSgml("First"));
  mDir.sWrite("in/x.sgml", sSgml("Second"));
  EXPECT_TRUE(oConvert());
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kSgmlSameOutputName));
  EXPECT_NE(sRead(mDir.sPath("out/x.xml")).find("First"), std::string::npos);

  std::filesystem::remove(mDir.sPath("in/x.sgml"));
  mDir.sWrite("in/y.sgm", sSgml("Unlisted", "-//TEST//DTD Unlisted Module//EN"));
  EXPECT_EQ(uFailure(), 39036u);
  EXPECT_TRUE(oOut("x.xml"));  // what converted stays
  mDir.sWrite("in/y.sgm", "<!DOCTYPE dmodule PUBLIC \"-//S1000D//DTD S1000D Description 20030531//EN\">\n<dmodule><bad>");
  EXPECT_EQ(uFailure(), 39036u);
}

TEST_P(SgmlInputTest, StopRequestEndsTheConversion) {
  for (int i = 0; i < 10; ++i) mDir.sWrite("in/m" + std::to_string(i) + ".sgm", sSgml("Text"));
  SetPubDllStop();
  EXPECT_EQ(uFailure(), 36236u);
  int converted = 0;
  for (int i = 0; i < 10; ++i) converted += oOut(("m" + std::to_string(i) + ".xml").c_str()) ? 1 : 0;
  EXPECT_EQ(converted, 0);
}

// Requests the stop when the given item is told taken and holds the worker
// telling it until Release; counts the items taken and the message blocks
// written. The hub is told of taken items outside the pool's lock, by
// whichever worker tells, while the others go on: the stop is requested
// here, before the hold, so that no worker starts an item after it whatever
// the threads' scheduling.
class CSgmlHoldingListener : public CMessageListener {
 public:
  explicit CSgmlHoldingListener(std::wstring progress) : msProgress(std::move(progress)) {}
  void Listen(const SMsgEvent* event) override {
    std::unique_lock<std::mutex> lock(mMutex);
    if (event->uId == 36259) ++miBlocks;
    if (event->eType != MSG_POOL_PROGRESS) return;
    ++miTaken;
    if (event->sText != msProgress) return;
    SetPubDllStop();
    mbHeld = true;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mbReleased; });
  }
  void WaitHeld() {
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return mbHeld; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mMutex);
    mbReleased = true;
    mChanged.notify_all();
  }
  int miTaken = 0, miBlocks = 0;

 private:
  std::wstring msProgress;
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mbHeld = false, mbReleased = false;
};

TEST_P(SgmlInputTest, StopDuringTheConversionLetsStartedFilesFinish) {
  for (int i = 0; i < 10; ++i) mDir.sWrite("in/m" + std::to_string(i) + ".sgm", sSgml("Text"));
  // The stop comes when the worker that finished a file takes the next one.
  const int cores = static_cast<int>(GetParam());
  CSgmlHoldingListener hold(std::to_wstring(cores + 1) + L"/10");
  rCGetMsgInst().AddListener(&hold);
  std::thread releaser([&] {
    hold.WaitHeld();
    hold.Release();
  });
  const DWORD failure = uFailure();
  releaser.join();
  rCGetMsgInst().RemoveListener(&hold);
  EXPECT_EQ(failure, 36236u);
  int converted = 0;
  for (int i = 0; i < 10; ++i) {
    const std::string out = mDir.sPath("out/m" + std::to_string(i) + ".xml");
    if (!std::filesystem::exists(out)) continue;
    ++converted;
    EXPECT_NE(sRead(out).find("</dmodule>"), std::string::npos) << "a started file is converted completely";
  }
  // The files before the one told at the stop, and that one, whose
  // conversion may have started before it was told.
  EXPECT_GE(converted, 1);
  EXPECT_LE(converted, cores + 1);
  EXPECT_EQ(hold.miBlocks, hold.miTaken) << "every taken file writes its block";
}

TEST_P(SgmlInputTest, AConverterThatEndsWithoutReplyFailsTheFile) {
  const std::wstring program = CFileSGML::sGetConverterProgram();
  const std::string fake = mDir.sWrite("fake.sh", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  CFileSGML::SetConverterProgram(sToWString(fake));
  mDir.sWrite("in/a.sgm", sSgml("A"));
  mDir.sWrite("in/b.sgm", sSgml("B"));
  const DWORD failure = uFailure();
  CFileSGML::SetConverterProgram(program);
  // One core converts in process; two go through the converter, which ended.
  EXPECT_EQ(failure, GetParam() == 1 ? 0u : DWORD{pressel_msg::kSgmlFailedOn});
}

INSTANTIATE_TEST_SUITE_P(Cores, SgmlInputTest, ::testing::Values(1u, 2u));

TEST(SgmlConverterProgram, IsFoundBesideTheLibrary) {
  EXPECT_FALSE(CFileSGML::sGetConverterProgram().empty());
}

}  // namespace sgml_input_test
