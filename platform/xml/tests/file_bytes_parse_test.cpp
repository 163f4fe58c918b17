// A file's bytes parse where they stand when they need no conversion (UTF-8
// as declared, after a byte order mark or with no declaration), else through
// the converting read: both give the same documents and errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "xml/document.h"

namespace {

struct SCase {
  const char* name;
  std::string bytes;
  bool ok;
  std::wstring text;  // the root's text when it loads
  long line;          // the error's line when it fails
};

TEST(FileBytesParse, ConvertedOrInPlaceAlike) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("file-bytes-parse-" + std::to_string(::getpid()) + ".xml");
  const SCase cases[] = {
      {"no declaration", "<a>t\xC3\xA9</a>", true, L"t\u00E9", 0},
      {"UTF-8 declared", "<?xml version='1.0' encoding='UTF-8'?>\n<a>\xC3\xA9</a>", true, L"\u00E9", 0},
      {"utf8 declared", "<?xml version=\"1.0\" encoding=\"utf8\"?><a>\xC3\xA9</a>", true, L"\u00E9", 0},
      {"byte order mark", "\xEF\xBB\xBF<a>x</a>", true, L"x", 0},
      {"Latin-1 declared", "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>", true, L"\u00E9", 0},
      {"UTF-16 with its mark", std::string("\xFF\xFE<\0a\0>\0x\0<\0/\0a\0>\0", 18), true, L"x", 0},
      {"broken on line 3", "<a>\n<b>\n</a>", false, L"", 3},
      {"empty", "", false, L"", 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    CXmlDocument doc = CXmlDocument::create();
    doc.SetPreserveWhiteSpace(true);
    ASSERT_EQ(doc.load(file.wstring()), c.ok);
    if (c.ok)
      EXPECT_EQ(doc.documentElement().sText(), c.text);
    else if (c.line > 0)
      EXPECT_EQ(doc.parseError().iLine, c.line);
  }
  std::filesystem::remove(file);
}

}  // namespace
