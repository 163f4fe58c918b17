// The successor of a page from the Dialogs description, the move to it, and
// the frame's handling of its messages.
#include <gtest/gtest.h>

#include "conditions/conditions.h"
#include "flow_host.h"
#include "messages/message_ids.h"
#include "wizard/wizard.h"

namespace {
using Notes = std::vector<std::string>;

// The host is a member, so it is registered before SetUp runs and each test starts with empty
// notes. Within one test the notes pile up: LoadDialogs clears the reports but not the notes, so
// table tests clear mvNotes themselves before or after each row.
class PageFlowTest : public DialogsFixture {
 protected:
  void LoadDialogs(const std::string& dialogs) {
    LoadSetup(dialogs);
    SetSetupFrame(&mHost);
    // Only reports made after loading count in the expectations.
    mHost.mvReports.clear();
  }
  CFlowHost mHost;
};

// Asks for the successor of DlgStart under a fresh description per row. In the first row the
// direct text gives A, then the group whose condition holds replaces it with B; with 'DB2' the
// group is passed over and A stays.
TEST_F(PageFlowTest, SuccessorTable) {
  struct SRow {
    const char* pcDialogs;
    const char* pcButton;
    bool oFound;
    const char* pcName;
    // The report ids expected in order. An empty list with oFound false means that a test refused
    // the move, which is not an error.
    std::vector<DWORD> vReports;
  };
  const SRow rows[] = {
      // A direct text, then a text inside a group whose tests hold.
      {"<DlgStart><Next>A<Cond SelectDBType='MSSQL'>B</Cond></Next></DlgStart>", "Next", true, "B", {}},
      {"<DlgStart><Next>A<Cond SelectDBType='DB2'>B</Cond></Next></DlgStart>", "Next", true, "A", {}},
      // Texts inside groups come after every direct text.
      {"<DlgStart><Next><Cond SelectDBType='MSSQL'>B</Cond>A</Next></DlgStart>", "Next", true, "B", {}},
      // A failing Test of the entry: no successor, nothing reported.
      {"<DlgStart><Next><Test No=''/>A</Next></DlgStart>", "Next", false, "", {}},
      {"<DlgStart><Next><Test Yes=''/>A</Next></DlgStart>", "Next", true, "A", {}},
      // The last inner test decides.
      {"<DlgStart><Next><G1><Test Yes=''/>B</G1><G2><Test No=''/>C</G2></Next></DlgStart>", "Next", false, "",
       {}},
      {"<DlgStart><Next><G1><Test No=''/>B</G1><G2><Test Yes=''/>C</G2></Next></DlgStart>", "Next", true, "C",
       {}},
      // No text, no entry, no Dialogs at all: 40028 with the page.
      {"<DlgStart><Next/></DlgStart>", "Next", false, "", {40028}},
      {"<DlgStart><Next>A</Next></DlgStart>", "Back", false, "", {40028}},
      {"", "Next", false, "", {40028}},
      // A button that is no XML name selects nothing.
      {"<DlgStart><Next>A</Next></DlgStart>", "Next|/", false, "", {40028}},
  };
  for (const SRow& row : rows) {
    // An empty pcDialogs leaves the Dialogs element out instead of writing an empty one.
    std::string dialogs = *row.pcDialogs ? std::string("<Dialogs>") + row.pcDialogs + "</Dialogs>" : "";
    LoadDialogs(dialogs);
    // Starts with old contents: the rows without a successor expect an empty name, so the lookup
    // must clear the record even when it fails.
    SPageRef next{"stale", 7};
    EXPECT_EQ(oFindNextPage("DlgStart", row.pcButton, next), row.oFound) << dialogs;
    EXPECT_EQ(next.cName, row.pcName) << dialogs;
    EXPECT_EQ(mHost.mvReports, row.vReports) << dialogs;
  }
}

// The entry's own text names DlgReadyToInstall, but the group that holds replaces it with
// DlgDatabaseConf. The icon is then read from the successor's own element, not from DlgStart,
// which has none.
TEST_F(PageFlowTest, GroupsApplyTheirSetVarAndTheSuccessorTakesItsIcon) {
  LoadDialogs(
      "<Dialogs><DlgStart><Next>DlgReadyToInstall<SetVar name='Direct'>1</SetVar>"
      "<Cond SelectDBType='MSSQL'><SetVar name='Chosen'>yes</SetVar>DlgDatabaseConf</Cond></Next></DlgStart>"
      "<DlgDatabaseConf icon='fa-database'/></Dialogs>");
  SPageRef next;
  ASSERT_TRUE(oFindNextPage("DlgStart", "Next", next));
  EXPECT_EQ(next.cName, "DlgDatabaseConf");
  EXPECT_EQ(next.iIcon, uIconBitmapId("fa-database"));
  // Without this check, an icon name that gave 0 on both sides would pass the comparison above.
  EXPECT_NE(next.iIcon, 0u);
  EXPECT_EQ(pGetSetupVars()->sGetVar("Chosen"), "yes");
  EXPECT_EQ(pGetSetupVars()->sGetVar("Direct"), "");  // a SetVar directly in the entry is never applied
}

// The first page is looked up as the First button of a page called Start. When that fails, 40028
// is reported and the Cancel entry is tried. The result is false only if both lookups fail:
// ExitSetup and the unknown DlgFoo close the wizard and still count as moved.
TEST_F(PageFlowTest, MovingOnShowsTheSuccessorOrFallsBackToCancel) {
  struct SRow {
    const char* pcDialogs;
    // In silent mode a built page is followed by a "next" note, as nobody is there to press the
    // button; the run page is the exception.
    bool oSilent;
    bool oMoved;
    Notes vNotes;
    int iExitCode;
  };
  const SRow rows[] = {
      {"<Start><First>dlgstart</First></Start>", false, true, {"build CDlgStart dlgstart 0"}, 0},
      {"<Start><First>DlgStart</First></Start>", true, true, {"build CDlgStart DlgStart 0", "next"}, 0},
      // A run page is not pressed on: it moves on when its run ends.
      {"<Start><First>DlgRunInstall</First></Start>", true, true, {"build CDlgRunInstall DlgRunInstall 0"}, 0},
      {"<Start><First/><Cancel>DlgCancel</Cancel></Start>", false, true, {"box *", "build CDlgClose DlgCancel 0"},
       40028},
      {"<Start><First>ExitSetup</First></Start>", false, true, {"close"}, 0},
      {"<Start><First>DlgFoo</First></Start>", false, true, {"box *", "close"}, 40025},
      // Neither the button nor Cancel: a silent run ends with 40028 and no box.
      {"<Start><First/></Start>", true, false, {"close"}, 40028},
  };
  for (const SRow& row : rows) {
    LoadDialogs(std::string("<Dialogs>") + row.pcDialogs + "</Dialogs>");
    SetSilent(row.oSilent);
    CBoxRecorder boxes;
    EXPECT_EQ(oShowFirstPage(), row.oMoved) << row.pcDialogs;
    Notes notes = mHost.mvNotes;
    // Box texts are cut to "box *", so the table checks where a box comes in the sequence and not
    // its wording.
    for (std::string& note : notes)
      if (note.rfind("box ", 0) == 0) note = "box *";
    EXPECT_EQ(notes, row.vNotes) << row.pcDialogs;
    EXPECT_EQ(iGetExitCode(), row.iExitCode) << row.pcDialogs;
    // Loading the next row's dialogs does not empty the notes.
    mHost.mvNotes.clear();
  }
}

// An empty Dialogs element fails both the First and the Cancel lookup. The box with the search
// error is caught by the recorder, and the first failure alone is reported.
TEST_F(PageFlowTest, NoSuccessorShowsTheSearchBoxOutsideSilentMode) {
  LoadDialogs("<Dialogs/>");
  CBoxRecorder boxes;
  // Set beforehand so that the later check proves that the failed search switched it off.
  SetUiRunning(true);
  EXPECT_FALSE(oShowFirstPage());
  EXPECT_EQ(CBoxRecorder::gsText, L"Error searching next dialog");
  EXPECT_FALSE(oIsUiRunning());
  EXPECT_EQ(mHost.mvReports, (std::vector<DWORD>{40028}));  // one report, not one per lookup
}

// The log line names the page being left, Start, while the current page is already the successor,
// DlgStart.
TEST_F(PageFlowTest, TheMoveIsWrittenToTheVerboseLog) {
  LoadDialogs("<Dialogs><Start><First>DlgStart</First></Start></Dialogs>");
  std::string path = msSystem + "/verbose.log";
  ASSERT_TRUE(oOpenVerboseLog(path));
  ASSERT_TRUE(oShowFirstPage());
  // Closed before reading, so the check does not depend on when the log writes out its lines.
  CloseVerboseLog();
  std::ifstream file(path);
  std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("NextDialog \"Start\"\r\n"), std::string::npos) << log;
  EXPECT_STREQ(pcGetCurrentPage(), "DlgStart");
}

// A position is shown only if it moves on in the run's direction. With scale 0 the values must
// rise, so after 30 the 20 is dropped, and so is the second 40. With scale 1 they must fall, so
// after 30 the 35 is dropped and 20 is shown.
TEST_F(PageFlowTest, ProgressOnTheRunPageFollowsTheDirectionOfTheRun) {
  struct SRow {
    unsigned uRollbackScale;
    std::vector<int> vPositions;
    Notes vShown;
  };
  const SRow rows[] = {
      {0, {10, 30, 20, 40, 40}, {"run 10", "run 30", "run 40"}},
      {1, {60, 40, 30, 35, 20}, {"run 60", "run 40", "run 30", "run 20"}},
  };
  LoadDialogs("<Dialogs/>");
  for (const SRow& row : rows) {
    // Opening the page again starts a new count. The first row ends at 40, yet the falling row
    // must still show its opening 60.
    mHost.mFlow.OnShowPage({"DlgRunInstall", 0});
    SetRollbackScale(row.uRollbackScale);
    // Drops the build note that opening the page has just written.
    mHost.mvNotes.clear();
    for (int position : row.vPositions) mHost.mFlow.OnProgress(position);
    EXPECT_EQ(mHost.mvNotes, row.vShown);
  }
  // The scale is not part of the fixture, so it is put back by hand to the rising direction.
  SetRollbackScale(0);
}

// The same OnProgress call goes to the start bar or the run bar depending on the page shown. The
// second 100 changes nothing: it is neither shown nor does it make the page ready again.
TEST_F(PageFlowTest, TheStartPageIsReadyOnceAtOneHundred) {
  LoadDialogs("<Dialogs/>");
  mHost.mFlow.OnShowPage({"DlgStart", 0});
  mHost.mvNotes.clear();
  for (int position : {50, 100, 100}) mHost.mFlow.OnProgress(position);
  EXPECT_EQ(mHost.mvNotes, (Notes{"start 50", "start 100", "ready"}));
  EXPECT_TRUE(oIsStartPageReady());
  // Progress and status reach no other page.
  mHost.mFlow.OnShowPage({"DlgTerm", 0});
  mHost.mvNotes.clear();
  mHost.mFlow.OnProgress(10);
  mHost.mFlow.OnStatusText("copying");
  EXPECT_EQ(mHost.mvNotes, Notes{});
}

// A run ends with a marker text sent through OnSetupError. NOK leaves by Cancel if no error is
// queued; otherwise the run page is destroyed and the errors page takes its place with one row per
// error. NoEsc only takes the Cancel button away, even with an error queued, and an unknown marker
// does nothing.
TEST_F(PageFlowTest, EndMarkersOfARun) {
  struct SRow {
    const char* pcMarker;
    std::vector<DWORD> vQueued;
    Notes vNotes;
    // With several errors queued the first one sets the code: 40010, 40026 and 40031 give 40010.
    int iExitCode;
  };
  const SRow rows[] = {
      {"OK", {}, {"leave Next"}, 0},
      {"NOK", {}, {"leave Cancel"}, 0},
      {"NOK",
       {40010, 40026, 40031},
       {"destroy", "build CDlgErrors DlgErrors 0", "row *40010", "row *40026", "row *40031"},
       40010},
      {"NoEsc", {40026}, {"no cancel"}, 40026},
      {"Other", {}, {}, 0},
  };
  for (const SRow& row : rows) {
    LoadDialogs("<Dialogs/>");
    mHost.mFlow.OnShowPage({"DlgRunInstall", 0});
    mHost.mvNotes.clear();
    // Queueing is on only while the errors are reported; switching it off must leave them in the
    // queue for the marker to find.
    SetErrorQueueing(true);
    for (DWORD id : row.vQueued) ReportError(MsgId{id}, "x");
    SetErrorQueueing(false);
    mHost.mFlow.OnSetupError(guSetupMsgEndMarker, row.pcMarker);
    Notes notes = mHost.mvNotes;
    // Rows follow the "destroy" and "build" notes, so the note at index i belongs to the queued id
    // at i - 2: index 3 is the second row, 40026. Once its full text has been checked, the note is
    // shortened to the id for comparison with the table.
    for (size_t i = 0; i < notes.size(); ++i)
      if (notes[i].rfind("row ", 0) == 0) {
        // Each row holds the message's text; the errors page puts the newest on top.
        EXPECT_EQ(notes[i], "row " + sGetMsgText(MsgId{row.vQueued[i - 2]}, "x")) << row.pcMarker;
        notes[i] = "row *" + std::to_string(row.vQueued[i - 2]);
      }
    EXPECT_EQ(notes, row.vNotes) << row.pcMarker;
    EXPECT_EQ(iGetExitCode(), row.iExitCode) << row.pcMarker;
    // The NoEsc row queues an error that no page shows, so the queue is emptied before the next
    // row.
    FlushErrorQueue();
  }
}

// The first error, 40026, gives a box and the exit code. The second comes in silent mode: it adds
// no box, and 40031 does not replace the stored code.
TEST_F(PageFlowTest, ErrorsStoreTheFirstCodeAndShowABoxOnlyOutsideSilentMode) {
  LoadDialogs("<Dialogs/>");
  mHost.mFlow.OnShowPage({"DlgTerm", 0});
  mHost.mvNotes.clear();
  mHost.mFlow.OnSetupError(40026, "f");
  SetSilent(true);
  mHost.mFlow.OnSetupError(40031, "g");
  EXPECT_EQ(mHost.mvNotes, Notes{"box " + sGetMsgText(msg::uWriteFailed, "f")});
  EXPECT_EQ(iGetExitCode(), 40026);
  // The end marker acts only on a run page.
  mHost.mFlow.OnSetupError(guSetupMsgEndMarker, "OK");
  EXPECT_EQ(mHost.mvNotes.size(), 1u);
}

// ExitSetup is a known name without a window class, so its entry exists and its pcClass is null.
// An unknown or empty name has no entry at all; callers must tell the two cases apart.
TEST_F(PageFlowTest, PageTableMatchesNamesWithoutCase) {
  EXPECT_STREQ(pFindPageKind("dlgstart")->pcClass, "CDlgStart");
  EXPECT_STREQ(pFindPageKind("DLGREADYTOUNINST")->pcArg, "DlgButtonRemove");
  EXPECT_EQ(pFindPageKind("DlgRunUninstall")->eRole, ePageRole::Run);
  EXPECT_EQ(pFindPageKind("exitsetup")->pcClass, nullptr);
  EXPECT_EQ(pFindPageKind("DlgFoo"), nullptr);
  EXPECT_EQ(pFindPageKind(""), nullptr);
}

// The current page changes only when the new one was really built. An empty name and a refused
// build both end with 40025, a box and the close, while ExitSetup closes with code 0 and no box.
TEST_F(PageFlowTest, ShowingPages) {
  struct SRow {
    const char* pcName;
    bool oBuilds;
    Notes vNotes;
    // DlgCancelUnInst stores 1007 just by being shown.
    int iExitCode;
    const char* pcCurrent;
  };
  const SRow rows[] = {
      {"DlgReadyToInstall", true, {"build CDlgReadyToX DlgReadyToInstall 3"}, 0, "DlgReadyToInstall"},
      {"DlgCancelUnInst", true, {"build CDlgClose DlgCancelUnInst 3"}, 1007, "DlgCancelUnInst"},
      {"", true, {"box *", "close"}, 40025, "Before"},
      {"ExitSetup", true, {"close"}, 0, "Before"},
      // A page the frame cannot build ends the wizard.
      {"DlgTargetDir", false, {"build CDlgTargetDir DlgTargetDir 3", "box *", "close"}, 40025, "Before"},
  };
  for (const SRow& row : rows) {
    LoadDialogs("<Dialogs/>");
    // A marker page: if it is still current afterwards, the flow kept the old record.
    SetCurrentPage({"Before", 0});
    mHost.moBuilds = row.oBuilds;
    mHost.mvNotes.clear();
    SetUiRunning(true);
    mHost.mFlow.OnShowPage({row.pcName, 3});
    Notes notes = mHost.mvNotes;
    for (std::string& note : notes)
      if (note.rfind("box ", 0) == 0) {
        // A box about a page without a name must still say so, hence the placeholder text.
        if (!*row.pcName) {
          EXPECT_NE(note.find("<empty>"), std::string::npos) << note;
        }
        note = "box *";
      }
    EXPECT_EQ(notes, row.vNotes) << row.pcName;
    EXPECT_EQ(iGetExitCode(), row.iExitCode) << row.pcName;
    EXPECT_STREQ(pcGetCurrentPage(), row.pcCurrent) << row.pcName;
    // Name and icon move together: 3 came with the new page, 0 belongs to the marker page.
    EXPECT_EQ(rGetCurrentPage().iIcon, std::string(row.pcCurrent) == "Before" ? 0u : 3u);
    // The running flag must end up equal to whether the flow holds a page, so every row that
    // closes the wizard clears both.
    EXPECT_EQ(oIsUiRunning(), mHost.mFlow.oHasPage()) << row.pcName;
  }
  mHost.moBuilds = true;
}

// Before anything is stored, the call overwrites the caller's values with an empty rectangle
// instead of leaving them alone.
TEST_F(PageFlowTest, PageRectangleKeepsWhatWasStored) {
  SPageRect rect{1, 2, 3, 4};
  GetPageRect(rect);
  EXPECT_EQ(rect, SPageRect{});
  SetPageRect({10, 20, 310, 220});
  GetPageRect(rect);
  EXPECT_EQ(rect, (SPageRect{10, 20, 310, 220}));
}
}  // namespace

namespace {
// Walks from DlgStart to DlgReadyToInstall and DlgTerm, then back. The Prev entry of DlgTerm names
// DlgStart, yet Prev goes to DlgReadyToInstall: the history wins over the description, which is
// asked only when the history is empty.
TEST_F(PageFlowTest, BackReturnsThroughTheHistoryWithTheIcons) {
  LoadDialogs(
      "<Dialogs><Start><First>DlgStart</First></Start><DlgStart><Next>DlgReadyToInstall</Next></DlgStart>"
      "<DlgReadyToInstall icon='fa-database'><Next>DlgTerm</Next></DlgReadyToInstall>"
      "<DlgTerm><Prev>DlgStart</Prev></DlgTerm></Dialogs>");
  ASSERT_TRUE(oShowFirstPage());
  EXPECT_TRUE(goDisablePrev);  // nobody opened a page that took the flag
  // Cleared by hand so that the later checks show when the flow sets it: not on DlgReadyToInstall,
  // with one page still in the history, but on DlgStart, when the history is empty.
  goDisablePrev = false;
  LeavePageFlow("Next", {5, 6, 7, 8});
  LeavePageFlow("Next", {});
  EXPECT_STREQ(pcGetCurrentPage(), "DlgTerm");
  ASSERT_EQ(gvPageHistory.size(), 2u);
  LeavePageFlow("Prev", {1, 2, 3, 4});
  EXPECT_STREQ(pcGetCurrentPage(), "DlgReadyToInstall");
  EXPECT_EQ(rGetCurrentPage().iIcon, uIconBitmapId("fa-database"));
  EXPECT_FALSE(goDisablePrev);
  SPageRect rect;
  GetPageRect(rect);
  EXPECT_EQ(rect, (SPageRect{1, 2, 3, 4}));
  LeavePageFlow("Prev", {});
  EXPECT_STREQ(pcGetCurrentPage(), "DlgStart");
  EXPECT_TRUE(goDisablePrev);  // back on the first page of the run
  EXPECT_TRUE(gvPageHistory.empty());
  // Prev without history asks the description; DlgStart has no Prev entry,
  // so 40028 and then its Cancel entry, which is missing too.
  CBoxRecorder boxes;
  LeavePageFlow("Prev", {});
  // The reports were last cleared on loading, so this also shows that none of the earlier moves
  // reported anything.
  EXPECT_EQ(mHost.mvReports, (std::vector<DWORD>{40028}));  // one report, not one per lookup
}
}  // namespace
