// The module list and the TOC list of a package, byte for byte against
// golden files: titles that need quoting and escaping, Latin-1 and wider
// characters, modules in the TOC and in appendix A.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../toc/toc_ivz_fixture.h"

namespace meta_inf_golden_test {
using namespace toc_ivz_test;

TEST_F(TocIvzTest, DataSetMetaListsAgainstGoldenFiles) {
  CIvzRun run;
  // info code, schema, technical name, information name (as module text)
  const char* const modules[][4] = {
      {"001", "descript", "Say &quot;hi&quot;, then go", "Info &amp; more"},
      {"002", "proced", "Wheel &lt;front&gt;", ""},
      {"003", "descript", "R\xC3\xA4""der \xC3\xBC""ber alles", "Pr\xC3\xBC""fung"},
      {"004", "proced", "Price in \xE2\x82\xAC", "\xE6\xBC\xA2 text"},
      {"005", "descript", "'Quoted' \"twice\"", "a,b;c"},
      {"006", "descript", "Plain", "Info"},
  };
  for (const auto& [code, schema, tech, info] : modules) run.AddModule(code, schema, tech, info);
  run.Add("BIKE-C3002-00001.xml",
          sToc(sChapItem("Chapter &lt;1&gt; &amp; \xC3\xA4", sDocItem("One \"1\"", "001") + sDocItem("", "003")) +
                   sDocItem("Two \xE2\x82\xAC", "004"),
               "en", "Bike &amp; \xC3\xA4 book"));
  CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
  CTocEntryZERAN sub(&toc, &toc);
  sub.SetTitle(L"Sub \"x\", \u00e4 \u20ac");
  std::map<std::wstring, CTocEntryTOC*> tocMap{{toc.rsGetCode(), &toc}, {L"SUB-1", &sub}};
  std::filesystem::create_directories(run.mTemp / "meta");
  run.pCGetDataSet()->WriteMetaInf(run.mTemp.Wide("meta"), *run.pCGetToc(), tocMap);
  for (const char* name : {"ModuleList.txt", "TocList.txt"})
    ExpectGolden(run.Read(std::string("meta/") + name), std::string("meta_inf_") + name);
}
}  // namespace meta_inf_golden_test
