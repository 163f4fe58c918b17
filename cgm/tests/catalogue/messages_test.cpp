/*
 * Checks the message texts that the Metafold library carries as string resources. Texts are first
 * loaded straight from the module in both languages and compared by their placeholders, then
 * fetched through the error text function with arguments filled in. The last test hands the
 * library to a separate program, because this process never gives it up and so cannot see what
 * unloading does to the message range.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "fundel/messages.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "win/module.h"

namespace {

// The "%n" placeholders of a text, in order.
std::wstring sPlaceholders(const std::wstring& text) {
  std::wstring found;
  // Comparing i + 1 with the size keeps an empty text from wrapping below zero and a trailing
  // percent sign from reading past the end. "%2 at %1" gives "21".
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == L'%' && text[i + 1] >= L'1' && text[i + 1] <= L'4') found += text[i + 1];
  return found;
}

}  // namespace

TEST(MetafoldMessages, EveryIdHasBothLanguagesWithTheSamePlaceholders) {
  HINSTANCE module = hGetErrorModul(guCgmMsgFirst);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetModuleHandleA("Metafold64.dll"), module);
  // An id can belong to the module without having a text: 38999 resolves here, while 38976 loads
  // nothing below.
  EXPECT_EQ(hGetErrorModul(38999), module);
  for (DWORD id = guCgmMsgFirst; id < guCgmMsgFirst + guCgmMsgCount; ++id) {
    std::wstring english, german;
    // 1033 and 1031 are the Windows language ids for US English and German. A failed load stops
    // the test, as the comparisons below need both strings.
    ASSERT_TRUE(oLoadModuleString(module, 1033, id, english)) << id;
    ASSERT_TRUE(oLoadModuleString(module, 1031, id, german)) << id;
    EXPECT_NE(english, german) << id;
    // The order counts too, so a translation that swaps %1 and %2 would fail here.
    EXPECT_EQ(sPlaceholders(english), sPlaceholders(german)) << id;
  }
  std::wstring none;
  EXPECT_FALSE(oLoadModuleString(module, 1033, 38976, none));
}

TEST(MetafoldMessages, EnglishTextsKeepTheirWording) {
  struct {
    DWORD uId;
    const char* pcText;
  } cases[] = {
      {38901, "Premature end of file at structure 'LINE' and byte offset 0x0004"},
      {38903, "This feature is not implemented yet: LINE."},
      {38911, "Invalid real format. Supported formats are {Fixed32 / Fixed64 / Float32 / Float64}"},
      {38924, "Usage of colour-indices > 255 is not recommended (limited supported in IsoView)"},
      {38930, "Some characters are not presentable. Those will be displayed as a placeholder (as an empty rectangle)."},
      {38962, "A \"protection region indicator\" has been redefined."},
      {38967, "Die structure \"LINE\" does not contains enough points (n < 0x0004) and is thus not presentable"},
      {38975, "Structure Length Out of Bounds at element 'LINE' (byte offset 0x0004)"},
  };
  // Both arguments are passed for every row; texts with fewer placeholders simply leave them out.
  for (const auto& c : cases)
    EXPECT_EQ(sGetErrorTextA(eLangEnglish, MsgId{c.uId}, "LINE", "0x0004"), c.pcText) << c.uId;
  EXPECT_EQ(sGetErrorTextA(eLangGerman, metafold_msg::kGeometricDegeneracyCircleRadiusR),
            "Geometrische Degeneration: Ein Kreis hat den Radius r = 0 (wird nicht gezeichnet)");
}

TEST(MetafoldMessages, RangeGoesWithTheLibrary) {
  const char* probe = ZERAN_METAFOLD_PROBE;
  const char* library = ZERAN_METAFOLD_LIB;
  // A process of its own: this one keeps the library loaded. Unloaded
  // libraries leave their load-time allocations without a module to name, so
  // the child checks message ranges, not leaks.
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + probe + "' '" + library + "'";
  const int status = std::system(command.c_str());
  // The value from system is a wait status, and its exit code is only meaningful once the process
  // is known to have exited normally.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
