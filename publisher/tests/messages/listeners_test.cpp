// The listeners: Log.xml lines, console bars, the stdout protocol, progress
// window messages and the rich-text window codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "messages/build_version.h"
#include "pressel/listeners.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_folder.h"
#include "win/window.h"

namespace {
// Captures what the code writes to standard output.
class CStdoutCapture {
 public:
  // Flushes first so that earlier output still goes to the old target, then keeps a duplicate of
  // descriptor 1 and points 1 at the file. Closing the FILE afterwards does no harm, since
  // descriptor 1 remains open on it.
  explicit CStdoutCapture(const std::string& path) : msPath(path) {
    std::fflush(stdout);
    miSaved = dup(1);
    std::FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), 1);
    std::fclose(file);
  }
  // Has to flush before descriptor 1 is restored, or text still buffered would land in the
  // original output. This call also closes the saved descriptor, so it belongs exactly once at the
  // end of a capture.
  std::string sFinish() {
    std::fflush(stdout);
    dup2(miSaved, 1);
    close(miSaved);
    return GetFile(msPath);
  }

 private:
  std::string msPath;
  int miSaved;
};

// Window records as the receiver sees them: code and, for texts, the text.
struct SWindowLog {
  std::vector<std::pair<DWORD, std::wstring>> records;
  HWND hWnd = nullptr;
  SWindowLog() {
    // The callback captures this, so the object must stay where it is for as long as the window
    // exists; the destructor ends the window.
    hWnd = hCreateWindowReceiver([this](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
      if (message != WM_PUB_MESSAGE) return 0;
      const auto* record = reinterpret_cast<const SPubWindowRecord*>(lParam);
      // Code 14 carries a number in uValue, the other codes a pointer to a wide string. Both are
      // turned into an own string, so the records can be compared after the message has been
      // handled.
      std::wstring text = record->uCode == 14 ? std::to_wstring(record->uValue)
                                              : reinterpret_cast<const wchar_t*>(record->uValue);
      records.emplace_back(record->uCode, text);
      return 0;
    });
  }
  ~SWindowLog() { oDestroyWindowReceiver(hWnd); }
};
}  // namespace

TEST(ListenerXml, ElementsEscapingAndTimeStamps) {
  CHubReset reset;
  CTempFolder temp;
  SetPubDllLanguage(eLangEnglish);
  CMessage& hub = rCGetMsgInst();
  {
    CMessageListenerXML log(temp / "Log.xml", temp / "style");
    // Leaves date and duration out of the log; with them the comparison with a fixed text could
    // not work.
    hub.SetLogTime(false);
    hub.Write(MSG_START, fundel_msg::kFreeText, std::wstring(L"Prog"));
    hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"S1"));
    hub.Write(MSG_SUBSTEP, fundel_msg::kFreeText, std::wstring(L"U1"));
    hub.Write(MSG_FILE, fundel_msg::kFreeText, std::wstring(L"F1"));
    // Covers three kinds of escaping at once: the apostrophe and angle brackets become named
    // entities, and the characters beyond ASCII become hexadecimal references such as &#xE9;.
    hub.Write(MSG_WARN_NOCOUNT, fundel_msg::kFreeText, std::wstring(L"it's <\u00E9\u20AC>"));
    // A new step has to close whatever is open, innermost first: file, substep, step.
    hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"S2"));
    {
      CMessage::CBlock block(hub, fundel_msg::kFreeText, L"item", nullptr);
      hub.Write(MSG_ERROR, fundel_msg::kFreeText, std::wstring(L"e"));
    }
    hub.Write(MSG_SUMMARY, pressel_msg::kSummary);
    // Progress leaves no trace in the log, as the expected text shows: nothing stands between the
    // summary's start and end tags.
    hub.Write(MSG_POOL_PROGRESS, fundel_msg::kFreeText, std::wstring(L"1/2"));
    log.FinishListener();
    log.FinishListener();  // a finished log is not written again
  }
  std::string text = GetFile(temp / "Log.xml");
  std::string expected =
      "<?xml version='1.0'?>\r\n"
      "<?xml-stylesheet type='text/xsl' href='file://" + temp.Path() + "/style/Log.xsl' ?>\r\n"
      "<log>\r\n"
      "<script src=\"file://" + temp.Path() + "/style/xslt-polyfill.bootstrap.js#stylesheet=Log.xsl\" "
      "xmlns=\"http://www.w3.org/1999/xhtml\"/>\r\n"
      "<start lang='en' prog='Prog' name='by Veltrona GmbH &amp; Co. KG' version='" + pressel::sBuildVersion() + "' />\r\n"
      "<step name='S1'>\r\n<substep name='U1'>\r\n<file name='F1'>\r\n"
      "<entry type='Warn' id='39035'>it&apos;s &lt;&#xE9;&#x20AC;&gt;</entry>\r\n"
      "</file>\r\n</substep>\r\n</step>\r\n"
      "<step name='S2'>\r\n<file name='item'>\r\n<entry type='Error' id='39035'>e</entry>\r\n</file>\r\n"
      "</step>\r\n<summary name='Summary...'>\r\n</summary>\r\n</log>\r\n";
  EXPECT_EQ(text, expected);

  {
    // A path that already names a stylesheet, here with an upper-case extension, is used as it is,
    // while the folder given above had Log.xsl appended.
    CMessageListenerXML log(temp / "Dated.xml", temp / "style/My.XSL");
    hub.Write(MSG_START, fundel_msg::kFreeText, std::wstring(L"P"));
    hub.Write(MSG_SUMMARY, pressel_msg::kSummary);
  }
  // The log was not finished explicitly; leaving the scope completes it, including the duration
  // that becomes known at the end.
  std::string dated = GetFile(temp / "Dated.xml");
  EXPECT_NE(dated.find("href='file://" + temp.Path() + "/style/My.XSL'"), std::string::npos);
  EXPECT_NE(dated.find("<start lang='en' date='"), std::string::npos);
  // Leaves the last digit of the seconds open, so the check holds for a run shorter than ten
  // seconds.
  EXPECT_NE(dated.find(" duration='00:00:0"), std::string::npos);
}

// The log is buffered: what was written is in the file once a step or a
// substep begins and after a major or critical error, while the log is open.
TEST(ListenerXml, LinesInTheFileAtEachStepAndMajorError) {
  CHubReset reset;
  CTempFolder temp;
  SetPubDllLanguage(eLangEnglish);
  CMessage& hub = rCGetMsgInst();
  // Stays open for the whole test. The file is read while the listener is still writing, so the
  // checks see what has been flushed and not what closing would add.
  CMessageListenerXML log(temp / "Log.xml", temp / "style");
  hub.SetLogTime(false);
  hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"S1"));
  hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"first"));
  hub.Write(MSG_SUBSTEP, fundel_msg::kFreeText, std::wstring(L"U1"));
  EXPECT_NE(GetFile(temp / "Log.xml").find(">first</entry>"), std::string::npos);
  hub.Write(MSG_WARN, fundel_msg::kFreeText, std::wstring(L"second"));
  hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"S2"));
  // The start of S2 writes the closing tags of U1 and S1 as well, so the search also proves their
  // order after the entry.
  EXPECT_NE(GetFile(temp / "Log.xml").find(">second</entry>\r\n</substep>\r\n</step>"), std::string::npos);
  for (eMessageType type : {MSG_MAJOR, MSG_CRITICAL}) {
    const std::wstring text = type == MSG_MAJOR ? L"major" : L"critical";
    try {
      hub.Write(type, fundel_msg::kFreeText, text);
    } catch (...) {  // a critical error ends the run
    }
    // Read straight after the write, with no new step in between: the severity alone has to bring
    // the line into the file.
    EXPECT_NE(GetFile(temp / "Log.xml").find(">" + sToString(text) + "</entry>"), std::string::npos);
  }
}

TEST(ListenerConsole, BarsRulesAndStdoutProtocol) {
  EXPECT_EQ(CMessageListenerConsole::sBar(L'#', std::wstring(10, L'x')).size(), 100u);
  // A text too long for the usual width of 100 is not cut. It keeps ten characters in front and at
  // least one behind: 10 + 1 + 90 + 1 + 1 = 103.
  EXPECT_EQ(CMessageListenerConsole::sBar(L'-', std::wstring(90, L'y')),
            L"---------- " + std::wstring(90, L'y') + L" -");
  CHubReset reset;
  CTempFolder temp;
  CMessage& hub = rCGetMsgInst();
  CStdoutCapture capture(temp / "out.txt");
  {
    CMessageListenerConsole console;
    hub.Write(MSG_MAJOR, fundel_msg::kFreeText, std::wstring(L"bad"));
    // Also of type MSG_MAJOR, but a count line of the closing summary, so it appears without the
    // frame that "bad" gets.
    hub.Write(MSG_MAJOR, pressel_msg::kCriticalErrors, std::wstring(L"1"));
    hub.Write(MSG_WARN_NOCOUNT, fundel_msg::kFreeText, std::wstring(L"w"));
  }
  {
    CMessageListenerStdOutSteps steps;
    // The percentage is the number of steps begun over this maximum, so four steps give 25, 50, 75
    // and 100.
    hub.SetMaxSteps(4);
    for (int i = 0; i < 4; ++i) hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"s"));
    hub.Write(MSG_WARN, fundel_msg::kFreeText, std::wstring(L"hidden"));
    hub.Write(MSG_WARN_NOCOUNT, fundel_msg::kFreeText, std::wstring(L"hidden too"));
    hub.Write(MSG_INIT, fundel_msg::kFreeText, std::wstring(L"i"));
    hub.Write(MSG_FINISHED, MsgId{0});
    // With a maximum of 0 there is nothing to divide by; the next step must report 0%.
    hub.SetMaxSteps(0);
    hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"t"));
  }
  // Taken before the checks, so that standard output is restored by the time a failing check
  // prints its message.
  std::string out = capture.sFinish();
  EXPECT_NE(out.find("\n====================  M A J O R ===================\nbad\n" + std::string(51, '=') + "\n\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Critical errors: 1\nw\n"), std::string::npos) << "no frame for the count line";
  EXPECT_NE(out.find("STEP: s\nPROG: 25%\nSTEP: s\nPROG: 50%\nSTEP: s\nPROG: 75%\nSTEP: s\nPROG: 100%\n"
                     "STATUS: i\nPROG: 100%\nSTEP: t\nPROG: 0%\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("hidden"), std::string::npos);
}

TEST(ListenerConsole, WithoutListenerTheHubPrintsUtf8) {
  CHubReset reset;
  CTempFolder temp;
  CMessage& hub = rCGetMsgInst();
  // Precondition for the fallback: the hub prints by itself when nobody listens, so a registered
  // listener would make the rest of the test pointless.
  ASSERT_FALSE(hub.oHasListener());
  CStdoutCapture capture(temp / "out.txt");
  hub.Write(MSG_WARN, fundel_msg::kFreeText, std::wstring(L"Unvollst\u00e4ndige Grafik \u20ac"));
  // The bytes are spelled out to fix the encoding: \xC3\xA4 is the a with umlaut and \xE2\x82\xAC
  // the euro sign in UTF-8.
  EXPECT_EQ(capture.sFinish(), "no listener: Unvollst\xC3\xA4ndige Grafik \xE2\x82\xAC\n");
}

TEST(ListenerProgress, WindowKindsAndRichCodes) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  SWindowLog window;
  {
    CMessageListenerProgress progress(2, nullptr, window.hWnd);
    hub.AddListener(&progress);
    // One step more than the two announced. The first gives 50, the second would give 100 but is
    // held at 98, and the third stays there.
    for (int i = 0; i < 3; ++i) hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"s"));
    hub.Next(2, 40, nullptr);
    // From here on the listener sends nothing, so the step that follows must not add a fifth
    // record.
    progress.SetSilent(true);
    hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"silent"));
  }
  EXPECT_FALSE(hub.oHasListener()) << "the progress listener removes itself";
  using R = std::vector<std::pair<DWORD, std::wstring>>;
  EXPECT_EQ(window.records, (R {{14, L"50"}, {14, L"98"}, {14, L"98"}, {17, L"3/40"}}));

  window.records.clear();
  {
    CMessageListenerRich rich(window.hWnd);
    rich.SetLogTime(false);
    hub.Write(MSG_START, fundel_msg::kFreeText, std::wstring(L"P"));
    hub.Write(MSG_STEP, fundel_msg::kFreeText, std::wstring(L"S"));
    hub.Write(MSG_FILE, fundel_msg::kFreeText, std::wstring(L"F"));
    hub.Write(MSG_WARN, fundel_msg::kFreeText, std::wstring(L"w1"));
    hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"i"));
    hub.Write(MSG_BLOCK, MsgId{0});
    hub.Write(MSG_SUMMARY, pressel_msg::kSummary);
    hub.Write(MSG_WARN, fundel_msg::kFreeText, std::wstring(L"w2"));
    hub.Write(MSG_WARN_NOCOUNT, fundel_msg::kFreeText, std::wstring(L"n"));
  }
  // Shows what the window leaves out and how the summary changes it. Before the summary "w1" gives
  // no record, while the information line does, indented below its file. After it "w2" arrives
  // with code 5 and the uncounted warning with code 16, both indented by one tab. MSG_BLOCK leaves
  // no record.
  EXPECT_EQ(window.records, (R {{1, L"P - Flow Trace"},
                                {11, L"S"},
                                {15, L"\t\t- F"},
                                {2, L"\t\t\ti"},
                                {12, L"Summary..."},
                                {5, L"\tw2"},
                                {16, L"\tn"}}));
}
