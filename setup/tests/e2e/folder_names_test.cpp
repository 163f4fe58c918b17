// Installation folders of any name a user may choose: every name that can
// stand works everywhere (the files, the service's unit, the menu entry,
// the registry, an update and the removal), and a name that cannot (a
// control character, "|", "\" (a separator of the installer's paths),
// longer than MaxPath) is refused before any change.
// The sample's commands name the folder by its parameter, so that all of it
// goes where the user said.
#include <gtest/gtest.h>

#include "sample_run.h"

namespace {
// A unit file's text with systemd's quoting undone ("$$", "%%", "\\", "\"").
std::string sUnitUnquoted(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool doubled = (text[at] == '$' || text[at] == '%') && at + 1 < text.size() && text[at + 1] == text[at];
    const bool escaped = text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\');
    if (doubled || escaped) ++at;
    out += text[at];
  }
  return out;
}

class FolderNamesTest : public SampleRunTest {
 protected:
  void SetUp() override {
    SampleRunTest::SetUp();
    MakeUpdateMedium();
  }
};
}  // namespace

TEST_F(FolderNamesTest, NamesThatCanStandWorkEverywhereTheOthersAreRefusedBeforeAnyChange) {
  const SState start = State();
  const std::vector<std::string> working = {
      " !\"#$%&'()*+,-.", "0123456789:;<=>?@", "ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`", "abcdefghijklmnopqrstuvwxyz{}~",
      "Gr\xc3\xbc\xc3\x9f" "e \xc3\x84",            // 2-byte UTF-8
      "\xe2\x82\xac \xe4\xb8\xad\xe6\x96\x87",      // 3-byte
      "\xf0\x9d\x84\x9e clef",                      // 4-byte
      std::string(150, 'n'),
  };
  for (const std::string& name : working) {
    const std::string folder = "/opt/" + name;
    SCOPED_TRACE(folder);
    const SSampleRun install = Run(msMedia + "/zeran-setup", msMedia, {"-q", "-InstPath", folder});
    ASSERT_EQ(install.sCode, "0") << install.sStderr;
    EXPECT_TRUE(std::filesystem::exists(sOnDisk(folder + "/bin/zeran-hello")));
    EXPECT_FALSE(std::filesystem::exists(sInstalled()));
    EXPECT_NE(sUnitUnquoted(sReadAll(sOnDisk("/etc/systemd/system/zeran-sample.service"))).find(folder + "/bin/zeran-hello"),
              std::string::npos);
    const SSampleRun update = Update();
    EXPECT_EQ(update.sCode, "0") << update.sStderr;
    EXPECT_EQ(sReadAll(sOnDisk(folder + "/readme.txt")), "the read-me of 1.1");
    const SSampleRun removal = Run(sOnDisk(folder) + "/zeran-setup", sOnDisk(folder));
    EXPECT_EQ(removal.sCode, "0") << removal.sStderr;
    EXPECT_EQ(mTreeOnceItIs(start.first), start.first);
    EXPECT_EQ(mRegistryDump(), start.second);
    if (HasFailure()) return;
  }
  struct SRefused {
    std::string sName;
    const char* pcCode;
  };
  const std::vector<SRefused> refused = {{"a|b", "40167"},   {"a\nb", "40167"}, {"a\tb", "40167"},
                                         {"a\x7f" "b", "40167"}, {"a\\b", "40167"}, {std::string(255, 'n'), "40033"}};
  for (const SRefused& test : refused) {
    SCOPED_TRACE(test.sName.size());
    const SSampleRun install = Run(msMedia + "/zeran-setup", msMedia, {"-q", "-InstPath", "/opt/" + test.sName});
    EXPECT_EQ(install.sCode, test.pcCode) << install.sStderr;
    EXPECT_EQ(State(), start);
  }
}
