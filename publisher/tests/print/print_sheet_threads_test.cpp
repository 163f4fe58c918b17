// The print sheet run by several threads at once through one sheet cache, as
// the print edition transforms its modules: the threads share one compiled
// sheet and every transformation writes what a lone one writes. (Before the
// sheet's unions under a first filter were written with position(), a
// shared sheet now and then printed a reference's name without its number.)
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fundel/convert.h"
#include "fundel/xml_dom.h"
#include "fundel/xsl_sheets.h"
#include "temp_folder.h"

namespace print_sheet_threads_test {

// A wiring module of many wires whose ends, harnesses and assemblies carry
// coded attributes with their meanings and references with their names and
// numbers.
std::string sWiringModule(int wires) {
  const std::string coded =
      " contextIdent=\"PN-1\" manufacturerCodeValue=\"F0001\" itemOriginator=\"orig01\""
      " vxbrex-itemOriginator=\"Manufacturer\"";
  const auto ref = [](const std::string& number, const std::string& name, const std::string& attributes) {
    return "<functionalItemRef" + attributes + " functionalItemNumber=\"" + number + "\"><vxlink vxlang=\"functionalItemRef\" num=\"" +
           number + "\" text=\"" + name + "\"/></functionalItemRef>";
  };
  std::string body;
  for (int i = 0; i < wires; ++i) {
    const std::string n = std::to_string(i);
    body += "<wire wireState=\"active\"><wireIdent" + coded + "><wireNumber>W" + n +
            "</wireNumber></wireIdent><wireConnection><fromEquip>" + ref("A" + n, "Unit " + n, coded) +
            "<contactInfo><contact contactIdent=\"+\" wireInstallationDirection=\"A\"/></contactInfo></fromEquip><toEquip>" +
            ref("B" + n, "Box " + n, coded) +
            "<contactInfo><contact contactIdent=\"+\" wireInstallationDirection=\"B\"/></contactInfo></toEquip>"
            "</wireConnection><wireInfo><wireCode><wireType>AP</wireType></wireCode><harnessIdent" + coded + ">H" + n +
            "</harnessIdent><twistGroup><twist twistingType=\"1\">T" + n + "</twist></twistGroup><nextHigherAssy>" +
            ref("N" + n, "Assembly " + n, "") + "</nextHigherAssy></wireInfo></wire>";
  }
  return "<dmodule><content><wiringData><wireGroup>" + body + "</wireGroup></wiringData></content></dmodule>";
}

TEST(PrintSheetThreads, EveryTransformationWritesWhatALoneOneWrites) {
  CTempFolder temp;
  constexpr int kWires = 24;
  PutFile(temp / "wiring.xml", sWiringModule(kWires));
  const std::wstring sheet = sToWString(std::string(PRESSEL_CONFIG) + "/css/pub_en.xsl");
  const std::wstring input = sToWString(temp / "wiring.xml");
  ASSERT_TRUE(oTransformXSLWithParams(sheet, input, {}, sToWString(temp / "lone.html")));
  const std::string lone = GetFile(temp / "lone.html");
  for (int i = 0; i < kWires; ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& shown : {"Unit " + n + " (A" + n + ")", "Box " + n + " (B" + n + ")",
                                     "Assembly " + n + " (N" + n + ")"})
      ASSERT_NE(lone.find(">" + shown + "<"), std::string::npos) << shown;
  }

  CXmlDocument style = pCXMLCreateInstanceW();
  style.SetResolveExternals(true);
  ASSERT_TRUE(style.load(sheet));
  EXPECT_TRUE(CXslTemplate(style).oShared()) << "the print sheet serves the transformations at once";

  CXslSheetCache sheets;
  constexpr int kThreads = 8, kRuns = 12;
  std::vector<std::vector<std::string>> differing(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      const std::string out = temp / ("t" + std::to_string(t) + ".html");
      for (int run = 0; run < kRuns; ++run) {
        if (!oTransformXSLReplacing(sheets, sheet, input, {}, sToWString(out))) {
          differing[static_cast<std::size_t>(t)].push_back("ended");
          continue;
        }
        const std::string text = GetFile(out);
        if (text != lone) differing[static_cast<std::size_t>(t)].push_back(text);
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_TRUE(differing[static_cast<std::size_t>(t)].empty())
        << "thread " << t << ": " << differing[static_cast<std::size_t>(t)].size() << " of " << kRuns << " differ";
}

}  // namespace print_sheet_threads_test
