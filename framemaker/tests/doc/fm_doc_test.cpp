/*
 * Checks `CFmDoc` against the in-memory host from two sides. Failing opens are scripted with a
 * native error and status bits, and the console text is compared exactly. Successful opens and
 * saves leave their last parameter script in the host, from which single properties are read back.
 * The last test follows the state of two objects that hold the same open file.
 */
#include <gtest/gtest.h>

#include "doc/fm_doc.h"
#include "fdk/host_api.h"
#include "host_test.h"

namespace {

class FmDoc : public CHostTest {};

// Gives -999 for a property the script does not hold, so that a missing property fails the
// comparison instead of leading to a negative index.
int iValueOf(const CFdkScript& script, int prop) {
  int index = iFdkGetPropIndex(script, prop);
  return index < 0 ? -999 : script[static_cast<std::size_t>(index)].iValue;
}

TEST_F(FmDoc, FailedOpenPrintsTheLinesOfTheNativeErrorAndItsBits) {
  struct SCase {
    const char* pcName;
    int iNativeError;
    std::vector<int> vBits;
    std::string sConsole;
  };
  const std::string file = "\tFilename:/data/x.fm\n";
  // The native error decides which bits are looked at, and the order of the messages is fixed, not
  // taken from `vBits`. With -44 and {114, 115, 96} the line for 115 comes before the one for 114.
  // Bit 65 gives a line under -43 but none under -42, and bit 99 gives one under -44 but none
  // under -45 or -7. The file name closes each report except with native error 0, which prints
  // nothing.
  const std::vector<SCase> cases = {
      {"cancelled, in use and locked in use", -44, {99, 3},
       "The document is in use\nThe document is allready in use\n"
       "Error when trying to open file. FS_OpenNativeError = -44\n" + file},
      {"cancelled: 115 before 114", -44, {114, 115, 96},
       "A recover file was present\nThe document is an SGML document and the open script disallows this\n"
       "The document is very large and the open script disallows this\n"
       "Error when trying to open file. FS_OpenNativeError = -44\n" + file},
      {"bad parameter, already open", -43, {65}, "Trying to open a document that is already open\n" + file},
      {"bad parameter, no bit", -43, {}, file},
      {"lock", -45, {0, 5, 99}, "The document lock was reset\nThe document lock is invalid\n"
                                 "Error when trying to open file. FS_OpenNativeError = -45\n" + file},
      {"lock -86", -86, {1}, "The document lock could not be reset\n"
                              "Error when trying to open file. FS_OpenNativeError = -86\n" + file},
      {"system", -42, {128, 130, 65}, "Too many windows open.\nTrying to open an unreadable document\n" + file},
      {"another error", -7, {99}, "Error when trying to open file. FS_OpenNativeError = -7\n" + file},
      {"native error 0", 0, {99, 3}, ""},
  };
  for (const SCase& c : cases) {
    // The console is compared as a whole, so the output of the case before has to go. The failure
    // is scripted after the reset, for this case alone.
    FdkResetHost();
    FdkScriptOpenFailure("/data/x.fm", c.iNativeError, c.vBits);
    CFmDoc document;
    EXPECT_FALSE(document.oOpen("/data/x.fm", 0, 0, 0, 0)) << c.pcName;
    EXPECT_EQ(document.uDocument(), 0u) << c.pcName;
    EXPECT_EQ(sFdkConsoleText(), c.sConsole) << c.pcName;
    EXPECT_TRUE(vFdkAlerts().empty()) << c.pcName;
  }
}

TEST_F(FmDoc, MissingFileReportedWithNativeErrorZeroPrintsNothing) {
  CFmDoc document;
  EXPECT_FALSE(document.oOpen("/nonexistent/quillon/x.fm", 0, 0, 0, 0));
  EXPECT_EQ(sFdkConsoleText(), "");
}

TEST_F(FmDoc, OpenAndSaveScriptsHoldTheSettings) {
  CTempFolder temp;
  PutFile(temp / "a.txt", "line\n");
  struct SCase {
    // The four arguments of `oOpen`; the fields below are named after the property numbers whose
    // values they expect.
    int iA, iB, iC, iD;
    int i5, i29, i10, i30;
  };
  // Setting only the fourth argument turns property 30 from 0 to 1. Setting the first three
  // together turns 5 and 29 to 1 and 10 to 0.
  for (const SCase& c : {SCase{0, 0, 0, 0, 0, 0, 1, 0}, SCase{0, 0, 0, 1, 0, 0, 1, 1}, SCase{1, 1, 1, 0, 1, 1, 0, 0}}) {
    CFmDoc document;
    ASSERT_TRUE(document.oOpen(temp / "a.txt", c.iA, c.iB, c.iC, c.iD));
    const CFdkScript open = vFdkLastOpenScript();
    for (const SFdkPropVal& setting : gaOpenSettings) EXPECT_EQ(iValueOf(open, setting.iProp), setting.iValue) << setting.iProp;
    EXPECT_EQ(iValueOf(open, 5), c.i5);
    EXPECT_EQ(iValueOf(open, 29), c.i29);
    EXPECT_EQ(iValueOf(open, 10), c.i10);
    EXPECT_EQ(iValueOf(open, 30), c.i30);
    EXPECT_EQ(iValueOf(open, 16), 12);
    EXPECT_EQ(iValueOf(open, 24), 11);
    // Without a name the document is saved as it is, and the result is the id of the same
    // document.
    EXPECT_EQ(document.oSave(nullptr), document.uDocument());
    const CFdkScript save = vFdkLastSaveScript();
    for (auto [prop, value] : {std::pair{2, 0}, {6, 1}, {3, 1}, {1, 0}, {17, 0}, {20, 0}, {14, 0}})
      EXPECT_EQ(iValueOf(save, prop), value) << prop;
    // Without this the next round would find the file already open and get the existing document.
    document.Close();
  }
  // The template settings differ from the document's in 17 (open) and 17, 20 (save) only.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(gaTemplateOpenSettings[i].iValue == gaOpenSettings[i].iValue, gaOpenSettings[i].iProp != 17) << i;
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(gaTemplateSaveSettings[i].iValue == gaSaveSettings[i].iValue,
              gaSaveSettings[i].iProp != 17 && gaSaveSettings[i].iProp != 20)
        << i;
}

TEST_F(FmDoc, AlreadyOpenSaveUnderNameAndClose) {
  CTempFolder temp;
  PutFile(temp / "a.txt", "one\ntwo");
  CFmDoc first, second;
  ASSERT_TRUE(first.oOpen(temp / "a.txt", 0, 0, 0, 0));
  EXPECT_FALSE(first.oAlreadyOpen());
  EXPECT_EQ(first.sGetName(), temp / "a.txt");
  // The file is still held by `first`, so this open succeeds with the same document id and is
  // marked as already open.
  ASSERT_TRUE(second.oOpen(temp / "a.txt", 0, 0, 0, 1));
  EXPECT_TRUE(second.oAlreadyOpen());
  EXPECT_EQ(second.uDocument(), first.uDocument());

  EXPECT_NE(first.oSave((temp / "b.fm").c_str()), 0u);
  first.Close();
  // After closing, the object can still be asked: the name is empty and a save returns 0.
  EXPECT_EQ(first.sGetName(), "");
  EXPECT_EQ(first.oSave(nullptr), 0u) << "no document";
  CFmDoc reopened;
  ASSERT_TRUE(reopened.oOpen(temp / "b.fm", 0, 0, 0, 0));
  // The text "one\ntwo" comes back as string, line end, string; no line end follows the last line
  // because the file had none.
  const std::vector<SFdkTextItem> expected = {{kFdkTextString, "one"}, {kFdkTextLineEnd, {}}, {kFdkTextString, "two"}};
  EXPECT_EQ(vFdkGetText(uFdkGetId(reopened.uDocument(), kFdkPropMainFlow), kFdkTextString | kFdkTextLineEnd), expected);
}

}  // namespace
