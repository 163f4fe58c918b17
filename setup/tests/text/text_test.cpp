// The engine's string helpers, the basic library's functions the installer
// uses as they are, the text cipher and the system helpers.
#include <unistd.h>

#include "fundel/cipher.h"
#include "fundel/find_replace.h"
#include "fundel/registry.h"
#include "temp_registry.h"
#include "text/system.h"
#include "text/text.h"

namespace {
std::vector<std::string> vSplit(const char* text, char separator) {
  std::vector<std::string> out = {"kept"};
  StrSplit(out, text, separator);
  return out;
}
}  // namespace

TEST(SetupText, SplitAndTrim) {
  using V = std::vector<std::string>;
  EXPECT_EQ(vSplit("a|b|", '|'), (V{"kept", "a", "b", ""}));
  EXPECT_EQ(vSplit("|", '|'), (V{"kept", "", ""}));
  EXPECT_EQ(vSplit("", '|'), (V{"kept", ""}));
  EXPECT_EQ(vSplit(" a ", '|'), (V{"kept", " a "}));
  V nul;
  StrSplitNul(nul, std::string("a\0b\0", 4));
  EXPECT_EQ(nul, (V{"a", "b", ""}));
  nul.clear();
  StrSplitNul(nul, "");
  EXPECT_EQ(nul, (V{""}));
  std::string text = " \r\nabc \t";
  StrTrim(text);
  EXPECT_EQ(text, "abc");
  text = " \r\nabc \t";
  StrTrimBlanks(text);
  EXPECT_EQ(text, "\r\nabc");
  text = " \t ";
  StrTrimBlanks(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(sTrimmedCopy("\n\t x y \r"), "x y");
}

TEST(SetupText, FindReplaceAsTheInstallerUsesIt) {
  struct SCase {
    const char *pcText, *pcSearch, *pcRepl, *pcExpected;
  } cases[] = {
      {"aa", "a", "aa", "aaaa"},
      {"aaa", "aa", "b", "ba"},
      {"\"\"\"", "\"\"", "\"", "\"\""},
      {"abc", "", "x", "abc"},
      {"a.b.c", ".", "", "abc"},
  };
  for (const SCase& c : cases) {
    std::string text = c.pcText;
    FindRepl(text, c.pcSearch, c.pcRepl);
    EXPECT_EQ(text, c.pcExpected) << c.pcText << " " << c.pcSearch;
    EXPECT_EQ(sReplaceAllCopy(c.pcText, c.pcSearch, c.pcRepl), c.pcExpected);
    text = c.pcText;
    StrReplAll(text, c.pcSearch, c.pcRepl);
    EXPECT_EQ(text, c.pcExpected);
  }
}

TEST(SetupText, CopiesAndComparisons) {
  EXPECT_EQ(sToLowerCopy("AbC\xC4"), "abc\xC4");  // only A-Z change
  EXPECT_EQ(sToUpperCopy("aBc"), "ABC");
  EXPECT_EQ(sIntToStr(-42), "-42");
  EXPECT_EQ(sPrefix4("abcdef"), "abcd");
  EXPECT_EQ(sPrefix4("ab"), "ab");
  EXPECT_EQ(sJoin({"a", "b", "c"}, "\n"), "a\nb\nc");
  EXPECT_EQ(sJoin({}, ","), "");
  EXPECT_EQ(sJoin({"a"}, ","), "a");
  EXPECT_TRUE(oEqualNoCase("Setup.XML", "setup.xml"));
  EXPECT_FALSE(oEqualNoCase("a", "ab"));
  EXPECT_TRUE(oStartsWithNoCase("/TMP/x", "/tmp/"));
  EXPECT_FALSE(oStartsWithNoCase("/t", "/tmp/"));
  EXPECT_TRUE(oEndsWithNoCase("Package.MSI", ".msi"));
  EXPECT_FALSE(oEndsWithNoCase("msi", ".msi"));
  for (char c : std::string("azAZ09_")) EXPECT_TRUE(oIsIdentChar(c)) << c;
  for (char c : std::string("-. \xE4")) EXPECT_FALSE(oIsIdentChar(c)) << c;
  EXPECT_TRUE(oHasNoDigit("abc"));
  EXPECT_FALSE(oHasNoDigit("ab1"));
  EXPECT_EQ(sNarrow(L"abc"), "abc");
  EXPECT_EQ(wsWiden("abc"), L"abc");
  EXPECT_EQ(iHighestVersion({}), -1);
  EXPECT_EQ(iHighestVersion({"7.0"}), 0);
}

TEST(SetupText, CipherRoundTripAndTheBasicLibrarysForm) {
  for (const char* plain : {"secret", "", "exactly sixteen!", "a longer text of more than one block"}) {
    std::string cipher = sEncodeText(plain);
    EXPECT_EQ(cipher.size() % 32, 0u) << plain;
    EXPECT_GE(cipher.size(), 32u) << plain;
    EXPECT_EQ(setup::sDecodeText(cipher), plain) << plain;
    EXPECT_EQ(sDecodeText(cipher), plain) << plain;  // the basic library reads the installer's text
  }
  // A fixed cipher text of the basic library's text key.
  const std::string fixed = "C2707888BB5EB9A84CA5F3563B57BB72";
  EXPECT_EQ(sEncodeText("Zeran"), fixed);
  EXPECT_EQ(setup::sDecodeText(fixed), "Zeran");
  EXPECT_EQ(setup::sDecodeText(fixed + "00"), "Zeran" + setup::sDecodeText("00"));  // padded to whole blocks
  EXPECT_EQ(setup::sDecodeText("ZZ"), setup::sDecodeText("00"));  // a pair that is no number is 0
  EXPECT_EQ(setup::sDecodeText(fixed + "7"), "Zeran");          // a lone digit is no pair
  // Lenient: no failure for damaged or short input.
  for (const char* damaged : {"", "zz", "0", "GG00112233445566778899AABBCCDDEEFF"}) setup::sDecodeText(damaged);
  std::string lower = fixed;
  for (char& c : lower) c = static_cast<char>(tolower(c));
  EXPECT_EQ(setup::sDecodeText(lower), "Zeran");
}

TEST(SetupText, ComputerNames) {
  std::string name = sGetComputerName();
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 15u);
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(name, std::string(host).substr(0, 15));
  EXPECT_FALSE(sGetComputerNameDns().empty());
  EXPECT_FALSE(sGetModuleDir().empty());
  EXPECT_NE(sGetModuleDir().back(), '/');
  EXPECT_FALSE(sGetCurrentDir().empty());
}

class SetupProductKey : public TempRegistry {};

TEST_F(SetupProductKey, UnderTheThirtyTwoBitPrefix) {
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Veltrona\\Quillon"));
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona\\Native"));
  struct SCase {
    const char *pcProduct, *pcPrevious;
    bool oExists;
  } cases[] = {
      {"Quillon", "", true}, {"", "Quillon", true}, {"New", "Quillon", true},
      {"Native", "", false}, {"", "", false},       {"quillon", "", true},  // names compare without case
  };
  for (const SCase& c : cases)
    EXPECT_EQ(oProductKeyExists("Veltrona", c.pcProduct, c.pcPrevious), c.oExists) << c.pcProduct << "/" << c.pcPrevious;
}
