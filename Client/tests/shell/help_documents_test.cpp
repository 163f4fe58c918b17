// The documents the ? menu opens lie beside the program after the build,
// each a PDF file with pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "quillon/shell/help_documents.h"
#include "win/utf8.h"

namespace {

// Walks the document numbers from 0 up to eDocCount in languages 1 and 2, reads the file of that
// name from the folder of the running program and checks its content, then pins some names and the
// answers for numbers outside the range.
TEST(HelpDocuments, EveryDocumentOfTheMenuIsAPdfBesideTheProgramInBothLanguages) {
  // Taken from the executable and not from the working directory, so it does not matter where the
  // test is started.
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  for (int language : {1, 2})
    for (std::int64_t document = 0; document < eDocCount; ++document) {
      const std::filesystem::path file = folder / sUtf16ToUtf8(sHelpDocumentName(document, language));
      std::ifstream in(file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text.substr(0, 5), "%PDF-") << file;
      // The signature alone would let a PDF without pages pass.
      EXPECT_NE(text.find("/Type/Page"), std::string::npos) << file << ": no page";
    }
  EXPECT_EQ(sHelpDocumentName(eDocHelp, 1), L"ZERAN_Help_DE.pdf");
  EXPECT_EQ(sHelpDocumentName(eDocHelp, 2), L"ZERAN_Help.pdf");
  EXPECT_EQ(sHelpDocumentName(eDocHotkeys, 1), L"KeyboardHotkeys.pdf") << "one document serves both";
  EXPECT_EQ(pcHelpDocumentName(eDocCount), nullptr);
  EXPECT_EQ(pcHelpDocumentName(-1), nullptr);
  EXPECT_EQ(sHelpDocumentName(-1, 1), L"");
}

}  // namespace
