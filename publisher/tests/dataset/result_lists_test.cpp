// The result lists of a run's data set: valid modules and images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../toc/toc_ivz_fixture.h"

namespace result_lists_test {
using namespace toc_ivz_test;

TEST_F(TocIvzTest, DataSetMetaValidModules) {
  struct SCase {
    eCreation kind;
    bool electric;
    std::vector<std::string> codes;
  } cases[] = {
      {CREA_NEW, false, {"001", "071"}},
      {CREA_NEW, true, {"001"}},
      {CREA_PrvwIETD, false, {"001", "066", "071"}},
  };
  for (const SCase& c : cases) {
    // Each case builds its own run, so a module added for one case cannot turn up in the list of
    // the next.
    CIvzRun run(c.kind);
    run.rSettings().rGetIniConfig().SetCreateElectric(c.electric);
    run.AddModule("001");
    run.AddModule("066", "container", "Box", "Alternatives");
    run.AddModule("071", "wrngdata", "Wires", "Data");
    run.MakeModules();
    // The seed entry proves that GetValidDMs appends to modules. The first case must give kept,
    // 001, 071, with the container 066 left out; the electric run keeps only 001, and the preview
    // keeps all three.
    std::vector<std::wstring> modules {L"kept"}, dsFiles, brexes;
    run.pCGetDataSet()->GetValidDMs(modules, dsFiles, brexes);
    std::vector<std::wstring> expected {L"kept"};
    for (const std::string& code : c.codes) expected.push_back(sToWString(sDmFile(code)));
    EXPECT_EQ(modules, expected) << c.kind << " " << c.electric << ": appended to, in data-set order";
    EXPECT_TRUE(brexes.empty());
  }
}

TEST_F(TocIvzTest, DataSetMetaValidImagesWithNullLists) {
  CIvzRun run;
  std::vector<std::wstring> images {L"kept"};
  // With no module added, the image list keeps its seed, and the null arguments stand for lists
  // the caller does not want.
  run.pCGetDataSet()->GetValidImgs(&images, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(images, (std::vector<std::wstring>{L"kept"}));
  // Unlike the two calls above, GetValidSuppls empties lists that the caller had already filled.
  std::vector<std::wstring> suppls {L"x"}, attachments {L"y"}, pdfs {L"z"};
  run.pCGetDataSet()->GetValidSuppls(suppls, attachments, pdfs);
  EXPECT_TRUE(suppls.empty() && attachments.empty() && pdfs.empty()) << "cleared first";
}

}  // namespace result_lists_test
