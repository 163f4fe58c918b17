// A run with an input folder of supplement documents written by the tests,
// and the builders of those documents.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/thread_pool.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"

namespace suppl_fixture {

// With the defaults, modelic X reads back as the code X-A-00-00-00-00A-040A-D, which the tests
// expect literally. The extension goes in as ready markup before the dmc element; no argument is
// escaped.
inline std::string sRefDM(const std::string& modelic, const std::string& issno = "001", const std::string& inwork = "00",
                          const std::string& lang = "en", const std::string& extension = "") {
  return "<dsrefdm>" + extension + "<dmc><avee><modelic>" + modelic +
         "</modelic><sdc>A</sdc><chapnum>00</chapnum><section>0</section><subsect>0</subsect><subject>00</subject>"
         "<discode>00</discode><discodev>A</discodev><incode>040</incode><incodev>A</incodev><itemloc>D</itemloc>"
         "</avee></dmc><issno issno=\"" + issno + "\" inwork=\"" + inwork + "\"/><language language=\"" + lang +
         "\" country=\"US\"/></dsrefdm>";
}
// Modelic X reads back as X-C0419-00001-00, the code expected in the check and list tests.
inline std::string sRefPM(const std::string& modelic, const std::string& issno) {
  return "<dsrefpm><pmc><modelic>" + modelic +
         "</modelic><pmissuer>C0419</pmissuer><pmnumber>00001</pmnumber><pmvolume>00</pmvolume></pmc><issno issno=\"" +
         issno + "\"/></dsrefpm>";
}
// The sequence number goes in without padding, so 7 and 0012 can be used to test how the reader
// pads and strips zeros.
inline std::string sRefIO(const std::string& seqnum) {
  return "<dsrefio><ioc><modelic>X</modelic><orig>IO</orig><seqnum>" + seqnum + "</seqnum></ioc></dsrefio>";
}
// The parts are not checked, so a test can write an impossible date such as 31 April.
inline std::string sDate(const std::string& element, const std::string& day, const std::string& month,
                         const std::string& year) {
  return "<" + element + " day=\"" + day + "\" month=\"" + month + "\" year=\"" + year + "\"/>";
}

// The parts of one supplement document.
struct SDoc {
  std::string subset;  // inside <!DOCTYPE ds [ ... ]>; no type declaration when empty
  std::string code = "<dscode><modelic>X</modelic><dspublisher>P</dspublisher><dstype>TA</dstype><dsyear>24</dsyear>"
                     "<dsseqnum>001</dsseqnum></dscode>";
  std::string title = "A supplement";
  std::string validity = "<dsvalidity>" + sDate("released", "4", "3", "2024") + "</dsvalidity>";
  std::string refs = "<dsrefs>" + sRefDM("X") + "</dsrefs>";
  std::string trigger = "<dstrigger>Trigger</dstrigger>";
  std::string content = "<dscontent><dstypeTA><dsdescription>Descr</dsdescription></dstypeTA></dscontent>";
  bool withStatus = true;

  // Clearing a part drops its whole element, since each string holds its own tags. Without the
  // status, the code, title, validity, references and trigger all go, but the content stays
  // because it sits outside dsstatus.
  std::string sText() const {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (!subset.empty()) text += "<!DOCTYPE ds [\n" + subset + "]>\n";
    text += "<ds>";
    if (withStatus)
      text += "<dsstatus>" + code + "<dsissno issno=\"002\"/><title>" + title + "</title>" + validity + refs +
              trigger + "</dsstatus>";
    return text + content + "</ds>\n";
  }
};

class SupplRunTest : public ::testing::Test {
 protected:
  // The run is built on mJob, and tests still change mJob.eType afterwards, before they collect or
  // parse. The folders must exist before the base paths are used for reading and writing.
  SupplRunTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    mJob.eType = CREA_NEW;
    std::filesystem::create_directories(mDir.sPath("in/Attaches"));
    std::filesystem::create_directories(mDir.sPath("out/__Work"));
    std::filesystem::create_directories(mDir.sPath("out/__Tmp"));
    mRun.pCGetPubSetsNotConst()->SetBaseOut(sToWString(mDir.sPath("out")));
    mRun.pCGetPubSetsNotConst()->rGetIniPath().SetInModul(sToWString(mDir.sPath("in")));
    // CleanUp is called without an object at both ends of a test, so file heads of one test do not
    // reach the next.
    CFileHead::CleanUp();
  }
  ~SupplRunTest() override {
    if (HasFailure())  // the messages tell why
      for (const SMsgEvent& e : mListener.mvEvents)
        std::printf("  %d %u %s\n", e.eType, e.uId, sToString(e.sText).c_str());
    CFileHead::CleanUp();
    ResetPubDllStop();
  }

  void Add(const std::string& name, const std::string& text) { mDir.sWrite("in/" + name, text); }
  void AddFile(const std::string& name, const std::string& data) {
    // The name may hold a subfolder, as in sub/doc.pdf, so the parent of the full path is created
    // and not just Attaches.
    std::filesystem::create_directories(std::filesystem::path(mDir.sPath("in/Attaches/" + name)).parent_path());
    mDir.sWrite("in/Attaches/" + name, data);
  }
  // Analyses the input folder; the file list hands the supplements to the data set.
  void Collect() {
    // FillList has to come before Analyse, which works on the filled list. Files must be on disk
    // by then; text changed after this call is seen only by a later oParse.
    CFileList& list = *mRun.pCGetFileList();
    list.FillList(sToWString(mDir.sPath("in")), false);
    list.Analyse(mRun.pCGetDataSet()->fnAddInputFile(), false);
  }
  // The supplements by file name.
  std::vector<CSuppl*> vSuppls() {
    std::vector<CSuppl*> all;
    // The pointers are borrowed: the data set keeps ownership, so they must not be used after the
    // run is gone.
    for (const auto& suppl : mRun.pCGetDataSet()->rvGetSuppls()) all.push_back(suppl.get());
    // Sorting makes the result independent of the order in which the folder was listed.
    std::sort(all.begin(), all.end(), [](const CSuppl* a, const CSuppl* b) {
      return a->pGetFileHead()->rsGetFile() < b->pGetFileHead()->rsGetFile();
    });
    return all;
  }
  CSuppl& rSuppl(const std::wstring& file) {
    for (CSuppl* suppl : vSuppls())
      if (suppl->pGetFileHead()->rsGetFile() == file) return *suppl;
    ADD_FAILURE() << "no supplement " << sToString(file);
    // A reference has to be returned even after the failure is recorded, so the first supplement
    // stands in. This needs at least one collected supplement.
    return *vSuppls().front();
  }
  // One phase over every supplement on a pool of the workers, as the phase
  // runner does it; false when an item failed.
  bool oRunPhase(bool (*operation)(CSuppl*), DWORD workers = 2) {
    std::vector<CSuppl*> items = vSuppls();
    CThreadPool<CSuppl> pool(items);
    pool.SetMaxThreads(workers);
    // The operations are static functions that take only a supplement, so they reach the pool
    // through this static pointer. It must be set before Run and cleared afterwards, because the
    // pool is a local object that ends with this method.
    CSuppl::gmpCPool = &pool;
    bool ok = true;
    try {
      pool.Run(operation);
    } catch (const CVXAbort&) {
      ok = false;
    }
    CSuppl::gmpCPool = nullptr;
    return ok;
  }
  // The whole file; empty when it cannot be read.
  static std::string sReadPath(const std::string& path) {
    std::string data;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
      char buffer[4096];
      // Only the n bytes just read are appended, as the last block is usually shorter than the
      // buffer. The binary mode keeps line ends as they are, which the comparison of the \r\n rows
      // in the supplement list relies on.
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) data.append(buffer, n);
      std::fclose(file);
    }
    return data;
  }
  static std::string sReadData(const std::string& name) {
    return sReadPath(std::string(ZERAN_TEST_DATA) + "/dataset/" + name);
  }
  // Both the id and the type must match, so a message raised with another severity is not counted.
  // The texts keep the order in which they arrived.
  std::vector<std::wstring> vTexts(DWORD id, eMessageType type) const {
    std::vector<std::wstring> texts;
    for (const SMsgEvent& e : mListener.mvEvents)
      if (e.uId == id && e.eType == type) texts.push_back(e.sText);
    return texts;
  }
  std::string sRead(const std::string& name) const { return sReadPath(mDir.sPath(name)); }

  // Members are built in this order and destroyed in reverse: mJob must come before mRun, which
  // receives it in the constructor, and the folder of mDir outlives the run that uses it.
  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CPubMain mRun;
  CRecordingListener mListener;
};

}  // namespace suppl_fixture
