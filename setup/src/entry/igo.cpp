// The installer's entry: the informational options, the splash window, the
// user-interface thread and the exit code.
#include <strings.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "messages/message_ids.h"
#include "description/description.h"
#include "fundel/convert.h"
#include "entry/command_line.h"
#include "entry/entry.h"
#include "run/run.h"
#include "messages/messages.h"
#include "ui/splash.h"
#include "text/text.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"
#include "pages/wizard_frame.h"
#include "ui/ui_application.h"

namespace {
// The user-interface thread, the caller of iGo (the program's main thread):
// it owns the QApplication, the splash window, the frame and the
// initialisation, and pumps events while the run flag is set. Qt's plugins
// keep objects of that thread until the process's exit handlers free them,
// so the thread must outlive them: a thread of its own, ended before them,
// left them its freed data to touch (a heap corruption at the exit).
void SetupUiThread(bool showSplash, std::string splashText) {
  CUiApplication application(true);
  std::unique_ptr<CSplashScreen> splash;
  if (showSplash && application.oHasApplication()) {
    splash = std::make_unique<CSplashScreen>(500, 100, std::move(splashText));
    splash->Show();
    application.ProcessEvents(false);
  }
  std::unique_ptr<setup::CMainFrame> frame;
  if (application.oHasApplication()) frame = std::make_unique<setup::CMainFrame>();
  SetSetupFrame(frame.get());
  // A silent run keeps the frame and its pages hidden.
  if (frame && !oIsSilent()) frame->show();
  bool started = oInitSetup() && oShowFirstPage();
  if (!started && iGetExitCode() == 0) {
    // A start that failed without a stored code must not end as a success.
    ReportError(msg::uInternalError, "The initialisation of the setup failed.", "uSetupUiThread");
    SetExitCode(msg::uInternalError);
  }
  while (started && oIsUiRunning()) application.ProcessEvents(true);
  // A worker still sending to the frame is answered from now on, and ends
  // before the frame goes.
  if (frame) frame->BeginClose();
  JoinRunThread();
  WriteVerboseLog("Exit Code: " + std::to_string(iGetExitCode()) + "\r\n");
  CloseVerboseLog();
  SetSetupFrame(nullptr);
  frame.reset();
  if (splash) splash->Close();
}

bool oHasWord(const std::string& testText, const char* option) {
  return testText.find(sToLowerCopy(std::string(" ") + option + " ")) != std::string::npos;
}
}  // namespace

SEntryChoice GetEntryChoice(const std::string& commandLine) {
  std::string testText = sToLowerCopy(commandLine + " ");
  if (oHasWord(testText, "-?") || oHasWord(testText, "--help") || oHasWord(testText, "-h"))
    return {eEntryAction::Help, false, false};
  if (oHasWord(testText, "-errCodes")) return {eEntryAction::ErrorCodeList, false, false};
  bool silentStart = oHasWord(testText, "-q") || oHasWord(testText, "-s");
  return {eEntryAction::Wizard, silentStart, silentStart && !oHasWord(testText, "-noSplash")};
}

extern "C" int iGo() {
  SEntryChoice choice = GetEntryChoice(sGetProcessCommandLine());
  if (choice.eAction == eEntryAction::Help) {
    ShowHelpText();
    return 0;
  }
  if (choice.eAction == eEntryAction::ErrorCodeList) {
    ShowErrorCodeList();
    return 0;
  }
  // The wizard needs a person at a display; without one only the silent
  // forms run, and the others say so instead of waiting for ever.
  if (!choice.oSilentStart && !oHasDisplay()) {
    std::fputs(pcByUserLanguage("zeran-setup: Keine Anzeige erreichbar (DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt "
                                "oder antwortet nicht): der Assistent kann nicht gezeigt werden. Eine stille "
                                "Installation startet mit -q, die Optionen zeigt -?.\n",
                                "zeran-setup: No display is reachable (DISPLAY or WAYLAND_DISPLAY is not set or does "
                                "not answer): the wizard cannot be shown. Start a silent installation with -q; -? "
                                "shows the options.\n"),
               stderr);
    SetExitCode(static_cast<int>(msg::uText));
    SCmdLine cmdLine;
    oParseCommandLine(cmdLine, sGetProcessCommandLine(), '-');
    for (const auto& [name, value] : cmdLine.mOptions)
      if (strcasecmp(name.c_str(), "logFile") == 0) SetExitCodeFile(value);
    WriteExitCodeFile();
    return iGetExitCode();
  }
  std::string splashText =
      pcByUserLanguage(sToString(L"Veltrona\u00ae Setup\nInstallation wird ausgef\u00fchrt.\nBitte warten...").c_str(),
                       sToString(L"Veltrona\u00ae Setup\nInstallation is in progress.\nPlease wait...").c_str());
  RequireKnownOptions();  // the command line is the user's: a typo must not install
  SetUiRunning(true);
  InstallStopSignals();
  SetupUiThread(choice.oShowSplash, std::move(splashText));
  JoinRunThread();  // the last run or pre-read thread ends before the store goes
  RemoveStopSignals();
  FreeSetupVarStore();
  WriteExitCodeFile();
  return iGetExitCode();
}
