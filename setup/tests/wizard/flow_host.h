// A frame for the page-flow tests: it hands its messages to a page flow and
// writes down what the flow asks of the window, one line per request.
#pragma once

#include <string>
#include <vector>

#include "../install_fixture.h"
#include "conditions/conditions.h"
#include "wizard/wizard.h"

// A temporary system whose set-up description holds a Dialogs element; the
// probes Yes and No hold and fail.
class DialogsFixture : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    // State is reset on both sides of a test, so neither a probe nor a page left by one test can
    // decide the next.
    ResetPageState();
    SystemProbeTable()["Yes"] = [](const std::string&) { return true; };
    SystemProbeTable()["No"] = [](const std::string&) { return false; };
  }
  void TearDown() override {
    SystemProbeTable().clear();
    ResetPageState();
    InstallFixture::TearDown();
  }
  void LoadSetup(const std::string& dialogs, const std::string& language = "") {
    // One test may load many descriptions in turn, so both resets run on each load and not only in
    // SetUp.
    ResetInstallerState();
    ResetPageState();
    if (!language.empty()) WriteMedia("res/Language.xml", language);
    // The text goes in just before the closing Setup tag. An empty string therefore gives a
    // description with no Dialogs element at all.
    WriteMedia("res/Setup.xml",
               "<Setup><Product>P</Product><Company>C</Company><Version>1.0</Version>"
               "<Default><InstPath>P</InstPath></Default><Install/>" +
                   dialogs + "</Setup>");
    // A failed ASSERT returns from LoadSetup only; the calling test still runs on.
    ASSERT_TRUE(oInitSetup());
    // With this value a Cond with SelectDBType='MSSQL' holds and one with 'DB2' fails.
    pGetSetupVars()->SetVar("SelectDBType", "MSSQL", false, false);
  }
};

// Stands in for both the wizard host and the setup frame. It is registered as the host from
// construction to destruction, and the destructor clears the registration without looking at who
// holds it, so two of them must not overlap.
class CFlowHost : public IWizardHost, public ISetupFrame {
 public:
  CFlowHost() { SetWizardHost(this); }
  ~CFlowHost() override { SetWizardHost(nullptr); }

  void SendFrameMessage(UINT message, DWORD id, const std::string& text) override {
    // The id is recorded before the flow handles the message, so a report counts even when no box
    // follows.
    if (message == guWmErrorReport) mvReports.push_back(id);
    mFlow.OnFrameMessage(message, id, text);
  }
  bool oBuildPage(const SPageKind& kind, const SPageRef& record) override {
    // Gives lines such as "build CDlgStart dlgstart 0": the class comes from the page table, the
    // name stays as the record spells it, and the icon id comes last.
    Note(std::string("build ") + kind.pcClass + " " + record.cName + " " + std::to_string(record.iIcon));
    return moBuilds;
  }
  void CloseWizard() override { Note("close"); }
  void PostNextPress() override { Note("next"); }
  void ShowErrorBox(const std::string& text) override { Note("box " + text); }
  void SetRunStatus(const std::string& text) override { Note("status " + text); }
  void SetRunProgress(int position) override { Note("run " + std::to_string(position)); }
  void LeaveRunPage(const std::string& button) override { Note("leave " + button); }
  void DestroyRunPage() override { Note("destroy"); }
  void DisableRunCancel() override { Note("no cancel"); }
  void SetStartProgress(int position) override { Note("start " + std::to_string(position)); }
  void MakeStartPageReady() override { Note("ready"); }
  void InsertErrorRow(const std::string& text) override { Note("row " + text); }

  void Note(const std::string& line) { mvNotes.push_back(line); }

  CPageFlow mFlow{*this};
  std::vector<std::string> mvNotes;
  std::vector<DWORD> mvReports;
  // Set to false, it plays a frame that cannot create the page; the attempt is still noted.
  bool moBuilds = true;
};
