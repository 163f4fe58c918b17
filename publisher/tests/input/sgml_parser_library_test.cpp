// The SGML library and its parser are opened by the first use, not at the
// start of a process that links the publishing library.
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <string>

#include "input/sgml_parser_library.h"

namespace sgml_parser_library_test {

bool oMapped(const char* part) {
  struct SSearch {
    const char* part;
    bool found;
  } search {part, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<SSearch*>(data);
        if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->part) != nullptr) s->found = true;
        return 0;
      },
      &search);
  return search.found;
}

// CTest runs the suite in a process of its own; run with other suites in one
// process, an earlier test may have opened the library.
TEST(SgmlParserLibrary, OpenedByTheFirstUse) {
  if (oMapped("libParsimo")) GTEST_SKIP() << "opened by an earlier test of this process";
  EXPECT_FALSE(oMapped("libosp"));
  pressel_sgml_parser::CleanUpWhenOpened();  // nothing opened: nothing done
  EXPECT_FALSE(oMapped("libParsimo"));

  EXPECT_EQ(pressel_sgml_parser::sFindDocType(L"-//S1000D//DTD S1000D Description 20030531//EN"),
            L"dm_aecma_descript_200.dtd");
  EXPECT_EQ(pressel_sgml_parser::sFindDocType(L"-//TEST//DTD Unlisted Module//EN"), L"");
  EXPECT_TRUE(oMapped("libParsimo"));
  EXPECT_TRUE(oMapped("libosp"));
  pressel_sgml_parser::CleanUpWhenOpened();
}

}  // namespace sgml_parser_library_test
