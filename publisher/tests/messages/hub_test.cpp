/*
 * Drives the message hub with lines of different types and compares what listeners receive, what
 * Write returns and what the counters say. Counts are compared with absolute numbers, so the tests
 * depend on the CHubReset at their start. A written line first passes the filters for ignored ids,
 * repeated subjects and debug, then goes straight to the listeners or into the writing thread's
 * block or hold, which passes it on later. Where threads take part, joins and atomic step
 * variables fix the order, and the recorded events are read after the writers have finished.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/thread_pool.h"
#include "pressel/messages.h"
#include "pressel_test_helpers.h"
#include "xml/document.h"

TEST(MessageHub, IgnoreListParsesNumbersAndDropsOnlyBelowCritical) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  struct SCase {
    const wchar_t* text;
    // A set, so order and repetition in the text do not matter: "-36005 36005" has to end as the
    // single id 36005, and text without digits as an empty set.
    std::set<DWORD> ids;
  } cases[] = {
      {L"36001, 36002;x36003", {36001, 36002, 36003}},
      {L"", {}},
      {L"-36005 36005", {36005}},
      {L"abc", {}},
  };
  for (const SCase& c : cases) {
    hub.SetIgnoreWarnings(c.text);
    // The loop variable is a reference into the array, so the pointer difference is the index of
    // the case; with a copy it would be meaningless.
    EXPECT_EQ(hub.rvGetIgnoreWarningList(), c.ids) << "case " << (&c - cases);
  }
  CRecordingListener listener;
  hub.SetIgnoreWarnings(L"36236");
  // A dropped message shows in three places: Write returns 0 instead of the id, the warning
  // counter stays at 0 and the listener gets no event.
  EXPECT_EQ(hub.Write(MSG_WARN, pressel_msg::kTerminationUser), 0u);
  EXPECT_EQ(hub.uGetWarnings(), 0u);
  EXPECT_TRUE(listener.mvEvents.empty());
  // The same ignored id goes through as a critical message. The event is recorded and counted
  // before the exception leaves Write, which the next three checks rely on.
  EXPECT_THROW(hub.Write(MSG_CRITICAL, pressel_msg::kTerminationUser), CVXAbort);
  ASSERT_EQ(listener.mvEvents.size(), 1u);
  EXPECT_EQ(listener.mvEvents[0].sText, L"Termination by user");
  EXPECT_EQ(hub.uGetCriticals(), 1u);
}

// Written once per subject, from any thread, until the next Init; a
// repetition is not counted, other ids and critical messages are untouched.
TEST(MessageHub, OncePerSubject) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  // The second number selects what makes up the subject. 2 takes the second parameter, which for
  // 36597 alternates between two rules; 0 takes the whole text, which for 36637 varies with i % 3.
  // The first parameter of 36597 changes with every i and must not make a new subject.
  hub.SetOncePerSubject({{36597, 2}, {36637, 0}});
  hub.Init();
  CRecordingListener listener;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&hub, t] {
      // The block gives the threads different titles, yet the subjects are shared by all of them:
      // 8 * 20 = 160 attempts at 36597 have to leave two events, not two per thread or block.
      CMessage::CBlock block(hub, pressel_msg::kParseDataModule, L"module" + std::to_wstring(t), L"");
      for (int i = 0; i < 20; ++i) {
        hub.Write(MSG_WARN, pressel_msg::kBREXAttributeValueValueWithin, L"vs" + std::to_wstring(i), std::wstring(i % 2 == 0 ? L"//a/@b" : L"//c/@d"));
        hub.Write(MSG_ERROR, pressel_msg::kReferenceDataModuleDoesNotExistDivergent, std::wstring(L"key") + std::to_wstring(i % 3), std::wstring(L"found"));
        hub.Write(MSG_WARN, pressel_msg::kMandatorUnknown, std::wstring(L"X"));
      }
    });
  for (std::thread& thread : threads) thread.join();
  // Counts over everything recorded so far. The later Init does not empty the listener, so the
  // results for 36637 add up: 3, then 4 after the new run, then 5 after the critical message.
  auto count = [&](DWORD id) {
    return std::count_if(listener.mvEvents.begin(), listener.mvEvents.end(),
                         [id](const SMsgEvent& e) { return e.uId == id; });
  };
  EXPECT_EQ(count(36597), 2) << "one per rule";
  EXPECT_EQ(count(36637), 3) << "one per text";
  EXPECT_EQ(count(36652), 8 * 20) << "not asked for";
  // Suppressed repetitions are left out of the counters too: 2 lines of 36597 plus 160 of 36652
  // make 162 warnings.
  EXPECT_EQ(hub.uGetWarnings(), 2u + 8 * 20);
  EXPECT_EQ(hub.uGetErrors(), 3u);
  // Init forgets the subjects seen but keeps the once-per-subject setting. That is why key0 is
  // written again here, and why the critical repetition after it is a real test of the exception
  // for critical messages.
  hub.Init();
  hub.Write(MSG_ERROR, pressel_msg::kReferenceDataModuleDoesNotExistDivergent, std::wstring(L"key0"), std::wstring(L"found"));
  EXPECT_EQ(count(36637), 4) << "a new run writes it again";
  EXPECT_THROW(hub.Write(MSG_CRITICAL, pressel_msg::kReferenceDataModuleDoesNotExistDivergent, std::wstring(L"key0"), std::wstring(L"found")), CVXAbort);
  EXPECT_EQ(count(36637), 5) << "a critical message is always written";
}

TEST(MessageHub, AnEmptyParameterLeavesNoPlaceholder) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  hub.SetMsgLang(eLangEnglish);
  CRecordingListener listener;
  // The second of three parameters is empty. It has to leave an empty pair of quotes in its place,
  // without moving "why" forward into the gap.
  hub.Write(MSG_MAJOR, pressel_msg::kGraphicUsedCannotRead, std::wstring(L"Input/a.cgm"), std::wstring(), std::wstring(L"why"));
  EXPECT_EQ(listener.mvEvents.back().sText, L"The graphic 'Input/a.cgm' (used in '') cannot be read: why");
  // Here the gap lies between filled parameters of a four-parameter text; checking for a percent
  // sign finds a leftover placeholder without tying the test to the full wording.
  hub.Write(MSG_MAJOR, fundel_msg::kParserErrorSourceFileLine, std::wstring(L"reason"), std::wstring(), std::wstring(L"f.xml"), std::wstring(L"3"));
  EXPECT_EQ(listener.mvEvents.back().sText.find(L'%'), std::wstring::npos) << sToString(listener.mvEvents.back().sText);
}

TEST(MessageHub, CountsTextsAndDebugFilter) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  CRecordingListener listener;
  // The return value 0 is simply the id here: the event still reaches the listener. A result of 0
  // alone therefore does not prove that a message was dropped.
  EXPECT_EQ(hub.Write(MSG_INFO, MsgId{0}), 0u);  // id 0: empty text
  EXPECT_EQ(listener.mvEvents.back().sText, L"");
  EXPECT_EQ(hub.Write(MSG_WARN, pressel_msg::kMandatorUnknown, std::wstring(L"X")), 36652u);
  EXPECT_EQ(listener.mvEvents.back().sText, L"Mandator unknown: X");
  hub.Write(MSG_WARN, pressel_msg::kMandatorUnknown, std::wstring(L"Y"));
  hub.Write(MSG_ERROR, fundel_msg::kFreeText, std::wstring(L"e"));
  // Passes a narrow string where the other calls pass wide ones; Write accepts both as a
  // parameter.
  hub.Write(MSG_CORRECTION, fundel_msg::kFreeText, std::string("c"));
  // Remembers the number of events, because a filtered debug line can only be recognised by the
  // list not growing.
  std::size_t before = listener.mvEvents.size();
  hub.Write(MSG_DEBUG, fundel_msg::kFreeText, std::wstring(L"hidden"));
  EXPECT_EQ(listener.mvEvents.size(), before);
  hub.SetDebug(true);
  hub.Write(MSG_DEBUG, fundel_msg::kFreeText, std::wstring(L"shown"));
  EXPECT_EQ(listener.mvEvents.back().sText, L"shown");
  EXPECT_EQ(hub.uGetErrorCount(), 1u);  // warnings and corrections not included
  EXPECT_EQ(hub.uGetWarnings(), 2u);
  EXPECT_EQ(hub.uGetCorrections(), 1u);
  // The language applies to lines written from now on, so the same id that gives "Termination by
  // user" in English comes out in German.
  hub.SetMsgLang(eLangGerman);
  hub.Write(MSG_INFO, pressel_msg::kTerminationUser);
  EXPECT_EQ(listener.mvEvents.back().sText, L"Benutzerabbruch");
}

TEST(MessageHub, SummaryLinesAndClosingCounts) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  {
    CRecordingListener listener;
    // The expected events below fix both the order and the framing: the summary title, a block
    // with six lines, the block's end and the finishing event, ten in all.
    hub.WriteSummary(1, 2, 3, 0xFFFFFFFFu, 0xFFFFFFFFu);
    std::vector<std::pair<eMessageType, DWORD>> expected = {
        {MSG_SUMMARY, 36084}, {MSG_BLOCK, 0},  {MSG_INFO, 36282}, {MSG_INFO, 36280}, {MSG_INFO, 36281},
        {MSG_INFO, pressel_msg::kSummaryRule},    {MSG_INFO, 36087}, {MSG_INFO, 36086}, {MSG_BLOCK_END, 0}, {MSG_FINISHED, 0}};
    // Has to be an ASSERT: the loop indexes both lists with the same i and would read past the end
    // of a shorter one.
    ASSERT_EQ(listener.mvEvents.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(listener.mvEvents[i].eType, expected[i].first) << i;
      EXPECT_EQ(listener.mvEvents[i].uId, expected[i].second) << i;
    }
    EXPECT_EQ(listener.mvEvents[5].sText, std::wstring(51, L'-'));
  }
  hub.Init();
  hub.Write(MSG_WARN, pressel_msg::kMandatorUnknown, std::wstring(L"w"));
  hub.Write(MSG_MAJOR, fundel_msg::kFreeText, std::wstring(L"m"));
  hub.Write(MSG_CORRECTION, fundel_msg::kFreeText, std::wstring(L"c"));
  // The exception does not undo the count. This critical message is the one that makes the closing
  // counts end with an abort line.
  EXPECT_THROW(hub.Write(MSG_CRITICAL, fundel_msg::kFreeText, std::wstring(L"k")), CVXAbort);
  // Registered after the four messages above, so that what it holds comes from the closing counts
  // alone.
  CRecordingListener listener;
  // The closing counts are ordinary messages of rising severity. The last one is critical and
  // therefore throws like any other, which is why no MSG_FINISHED follows it.
  EXPECT_THROW(hub.WriteSummaryErr(false), CVXAbort);  // the abort errors line ends it
  EXPECT_TRUE(listener.oHas(MSG_CORRECTION, pressel_msg::kCorrections));
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kWarnings));
  EXPECT_TRUE(listener.oHas(MSG_INFO, pressel_msg::kErrors));
  EXPECT_TRUE(listener.oHas(MSG_MAJOR, pressel_msg::kCriticalErrors));
  EXPECT_TRUE(listener.oHas(MSG_CRITICAL, pressel_msg::kAbortErrors));
  EXPECT_FALSE(listener.oHas(MSG_FINISHED, 0));
  // Still 1 although the abort line was itself written as MSG_CRITICAL; counting it would change
  // the very numbers being reported.
  EXPECT_EQ(hub.uGetCriticals(), 1u);  // summary lines are not counted
}

TEST(MessageHub, BlocksOfEightThreadsStayContiguous) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  CRecordingListener listener;
  std::vector<std::thread> workers;
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([t, &hub] {
      for (int item = 0; item < 20; ++item) {
        // The block ends with each item, so a thread hands over 20 separate blocks, and blocks of
        // other threads may come between them but not inside them.
        CMessage::CBlock block(hub, fundel_msg::kFreeText, L"T" + std::to_wstring(t), nullptr);
        for (int line = 0; line < 5; ++line) hub.Write(MSG_INFO, fundel_msg::kFreeText, L"T" + std::to_wstring(t));
      }
    });
  }
  for (std::thread& w : workers) w.join();
  // A block makes seven events: its title, five lines and its end. With 8 threads and 20 items
  // that is 1120, and the loop below may step by 7 and look up to i + 6 without leaving the list.
  ASSERT_EQ(listener.mvEvents.size(), 8u * 20u * 7u);
  for (std::size_t i = 0; i < listener.mvEvents.size(); i += 7) {
    ASSERT_EQ(listener.mvEvents[i].eType, MSG_FILE) << i;
    // The title carries the name of the writing thread, so a line of another thread inside the
    // block shows up as a different text. The reference stays valid because nothing is recorded
    // after the joins.
    const std::wstring& owner = listener.mvEvents[i].sText;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(listener.mvEvents[i + k].sText, owner) << i + k;
    EXPECT_EQ(listener.mvEvents[i + 6].uId, 0xFFFFFFFFu) << "end of block " << i;
  }
}

// A thread's held lines (its blocks whole, with their ends) reach the
// listeners only when written out, after what others wrote meanwhile, in
// the order written and counted then; a write-out while the thread goes on
// takes what it held so far. An ignored id is dropped, a critical line still
// throws; the thread's lines to another hub and its lines after the hold go
// on directly.
TEST(MessageHub, HeldLinesComeOutWhereTheyAreWrittenOut) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  hub.SetIgnoreWarnings(L"36236");
  CRecordingListener listener;
  CMessage otherHub;
  otherHub.SetMsgLang(eLangEnglish);
  class COtherListener : public CMessageListener {
   public:
    void Listen(const SMsgEvent* event) override { mvTexts.push_back(event->sText); }
    std::vector<std::wstring> mvTexts;
  } otherListener;
  otherHub.AddListener(&otherListener);
  CMessage::CHeld held(hub);
  // Start values opposite to the expected results, so that the checks at the end fail if the
  // thread did not get as far as assigning them.
  DWORD ignored = 1, written = 0;
  bool threw = false;
  // Hands control back and forth: the thread sets 1 once its first lines are held, the main thread
  // sets 2 after its write-out. Without this the order of the expected texts would depend on
  // timing.
  std::atomic<int> step {0};
  std::thread ahead([&] {
    {
      CMessage::CHold hold(held);
      // The id is returned at once, although the line is neither delivered nor counted before the
      // write-out.
      written = hub.Write(MSG_WARN, fundel_msg::kFreeText, std::wstring(L"held 1"));
      ignored = hub.Write(MSG_WARN, pressel_msg::kTerminationUser);
      {
        CMessage::CBlock block(hub, fundel_msg::kFreeText, L"held block", nullptr);
        hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"held 2"));
      }
      step = 1;
      while (step != 2) std::this_thread::yield();
      otherHub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"other hub"));
      try {
        // The exception is thrown in the thread that writes, inside the hold, while the line
        // itself waits. The critical counter therefore still reads 0 after the join and becomes 1
        // with the next write-out.
        hub.Write(MSG_CRITICAL, fundel_msg::kFreeText, std::wstring(L"held critical"));
      } catch (const CVXAbort&) {
        threw = true;
      }
    }
    // The hold has ended, so this line goes out directly and overtakes "held critical", which is
    // still waiting for the second write-out.
    hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"after the hold"));
  });
  while (step != 1) std::this_thread::yield();
  hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"meanwhile"));
  EXPECT_EQ(hub.uGetWarnings(), 0u);
  // Called while the hold is still open in the other thread. It delivers what is there, "held 1"
  // and the complete block, and the hold goes on collecting afterwards.
  held.WriteOut();
  EXPECT_EQ(hub.uGetWarnings(), 1u);
  step = 2;
  ahead.join();
  EXPECT_EQ(hub.uGetCriticals(), 0u);
  // Delivers the critical line without throwing again; the abort already happened where the line
  // was written.
  held.WriteOut();
  held.WriteOut();  // nothing more
  std::vector<std::wstring> texts;
  for (const SMsgEvent& e : listener.mvEvents) texts.push_back(e.sText);
  EXPECT_EQ(texts, (std::vector<std::wstring> {L"meanwhile", L"held 1", L"held block", L"held 2", L"<end of block>",
                                               L"after the hold", L"held critical"}));
  EXPECT_EQ(otherListener.mvTexts, std::vector<std::wstring> {L"other hub"});
  EXPECT_EQ(written, DWORD {fundel_msg::kFreeText});
  EXPECT_EQ(ignored, 0u);
  EXPECT_TRUE(threw);
  EXPECT_EQ(hub.uGetCriticals(), 1u);
  // The listener is declared after the hub and so is destroyed before it; removing it first keeps
  // the hub from holding a pointer to a dead object.
  otherHub.RemoveListener(&otherListener);
}

// Lines held for later (a document's lookup loaded ahead) and written out
// by a thread that holds its own lines join that thread's hold in the place
// of the write-out; another thread's lines meanwhile come first.
TEST(MessageHub, AWriteOutOnAHoldingThreadJoinsItsHold) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  CRecordingListener listener;
  CMessage::CHeld lookup(hub);
  {
    // The hold ends with this scope, but its line stays in lookup until somebody writes it out,
    // here a different thread.
    CMessage::CHold hold(lookup);
    hub.Write(MSG_WARN, fundel_msg::kFreeText, std::wstring(L"lookup"));
  }
  CMessage::CHeld step(hub);
  std::thread ahead([&] {
    CMessage::CHold hold(step);
    hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"step 1"));
    // Moves the line into step rather than to the listeners, between "step 1" and "step 2". The
    // warning counter stays at 0 until step is written out.
    lookup.WriteOut();
    hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"step 2"));
  });
  ahead.join();
  // Written after the thread has finished and still first in the log, because everything from the
  // thread is waiting in step.
  hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"check"));
  EXPECT_EQ(hub.uGetWarnings(), 0u) << "counted when written";
  step.WriteOut();
  std::vector<std::wstring> texts;
  for (const SMsgEvent& e : listener.mvEvents) texts.push_back(e.sText);
  EXPECT_EQ(texts, (std::vector<std::wstring> {L"check", L"step 1", L"lookup", L"step 2"}));
  EXPECT_EQ(hub.uGetWarnings(), 1u);
}

// A thread's block takes only that thread's lines of that hub: another
// thread's lines, and the thread's lines to another hub, go on directly; a
// line after the block's end is direct again.
TEST(MessageHub, ABlockTakesOnlyItsThreadsLinesOfItsHub) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  CRecordingListener listener;
  class CLocalListener : public CMessageListener {
   public:
    void Listen(const SMsgEvent* event) override { mvTexts.push_back(event->sText); }
    // Records the end of a block as a text of its own, so the comparison also shows where the
    // block of the other hub closed.
    void EndBlock() override { mvTexts.push_back(L"<end>"); }
    std::vector<std::wstring> mvTexts;
  } local;
  CMessage other;
  other.SetMsgLang(eLangEnglish);
  other.AddListener(&local);
  std::atomic<int> step {0};
  std::thread worker([&] {
    CMessage::CBlock block(hub, fundel_msg::kFreeText, L"worker block", nullptr);
    hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"worker 1"));
    {
      // A block of a second hub opened inside the first one. The two are independent: "worker 2"
      // still joins the outer block, and closing this one must not close that.
      CMessage::CBlock inOther(other, fundel_msg::kFreeText, L"other block", nullptr);
      hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"worker 2"));
      other.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"other 1"));
    }
    step = 1;
    while (step != 2) std::this_thread::yield();
    hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"worker 3"));
  });
  while (step != 1) std::this_thread::yield();
  // Written while the worker's block is open with two lines in it. It comes first in the log
  // because the block is delivered as a whole when it ends.
  hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"main 1"));
  step = 2;
  worker.join();
  hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"main 2"));
  std::vector<std::wstring> texts;
  for (const SMsgEvent& e : listener.mvEvents) texts.push_back(e.sText);
  EXPECT_EQ(texts, (std::vector<std::wstring> {L"main 1", L"worker block", L"worker 1", L"worker 2", L"worker 3",
                                               L"<end of block>", L"main 2"}));
  EXPECT_EQ(local.mvTexts, (std::vector<std::wstring> {L"other block", L"other 1", L"<end>"}));

  // Two nested blocks of the same hub, unlike the two hubs above. Blocks do not stack here: once
  // inner has ended, the next line is delivered at once even though before is still in scope.
  CMessage::CBlock before(hub, fundel_msg::kFreeText, L"ended", nullptr);
  { CMessage::CBlock inner(hub, fundel_msg::kFreeText, L"inner", nullptr); }
  listener.mvEvents.clear();
  hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(L"after the inner block"));
  ASSERT_EQ(listener.mvEvents.size(), 1u) << "the inner block's end leaves the thread without a block, as before";
  other.RemoveListener(&local);
}

TEST(MessageHub, CriticalInsideBlockStillReachesListeners) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  CRecordingListener listener;
  try {
    CMessage::CBlock block(hub, pressel_msg::kAnalyseFile, L"f.xml", nullptr);
    // Leaves the scope by exception, so the destructor of the block has to deliver what it
    // collected: title, "boom" and end, the three events checked below.
    hub.Write(MSG_CRITICAL, fundel_msg::kFreeText, std::wstring(L"boom"));
  } catch (const CVXAbort& abort) {
    // 39035 is the id of the free text, so the abort carries the id of the message that caused it.
    EXPECT_EQ(abort.uGetErrID(), 39035u);
  }
  ASSERT_EQ(listener.mvEvents.size(), 3u);
  EXPECT_EQ(listener.mvEvents[0].eType, MSG_FILE);
  EXPECT_EQ(listener.mvEvents[1].sText, L"boom");
  EXPECT_EQ(hub.uGetCriticals(), 1u);
}

TEST(MessageHub, PoolProgressAndParseErrors) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  CRecordingListener listener;
  // The index counts from 0 and the text from 1: index 0 of 40 reads "1/40", index 2 reads "3/40".
  hub.Next(0, 40, nullptr);
  hub.Next(2, 40, nullptr);
  ASSERT_EQ(listener.mvEvents.size(), 2u);
  EXPECT_EQ(listener.mvEvents[0].sText, L"1/40");
  EXPECT_EQ(listener.mvEvents[1].eType, MSG_POOL_PROGRESS);
  EXPECT_EQ(listener.mvEvents[1].sText, L"3/40");

  CXmlDocument doc = CXmlDocument::create();
  // The tags do not match, so loading fails and leaves a parse error in the document for the calls
  // below to report.
  ASSERT_FALSE(doc.loadXML(L"<a><b></a>"));
  // The second argument decides the outcome: left out, a plain exception is thrown; a file name or
  // an empty string gives an abort, with id 39042 or 39031.
  EXPECT_THROW(CMessage::XMLThrowParserErrorW(doc), CVXExceptionW);
  try {
    CMessage::XMLThrowParserErrorW(doc, L"job.xml");
    ADD_FAILURE() << "no abort";
  } catch (const CVXAbort& abort) {
    EXPECT_EQ(abort.uGetErrID(), 39042u);
  }
  EXPECT_TRUE(listener.oHas(MSG_CRITICAL, fundel_msg::kParserErrorSourceFileLine));
  try {
    CMessage::XMLThrowParserErrorW(doc, L"");
    ADD_FAILURE() << "no abort";
  } catch (const CVXAbort& abort) {
    EXPECT_EQ(abort.uGetErrID(), 39031u);
  }
  CMessage::XMLThrowParserErrorW(CXmlDocument(), L"x");  // null document: nothing
}

// A pool's progress lines (told one at a time outside the pool's lock) and its workers'
// direct writes reach a listener one at a time.
class CHubOverlapListener : public CMessageListener {
 public:
  CHubOverlapListener() { rCGetMsgInst().AddListener(this); }
  ~CHubOverlapListener() override { rCGetMsgInst().RemoveListener(this); }
  void Listen(const SMsgEvent*) override {
    // fetch_add returns the value before the addition, so anything but 0 means another thread is
    // inside Listen at this moment.
    if (mActive.fetch_add(1) != 0) mOverlapped = true;
    // Stretches the call so that a second one would have time to run into it; volatile keeps the
    // compiler from removing the empty loop.
    for (volatile int spin = 0; spin < 2000;) {
      spin = spin + 1;
    }
    // Deliberately sound only without overlap: the counter is not atomic and relies on the hub
    // calling listeners one at a time.
    ++muEvents;
    mActive.fetch_sub(1);
  }
  void EndBlock() override {}
  std::atomic<int> mActive {0};
  std::atomic<bool> mOverlapped {false};
  std::size_t muEvents = 0;
};

bool oHubOverlapWrite(int*) {
  rCGetMsgInst().Write(MSG_INFO, fundel_msg::kFreeText, L"worker line");
  return true;
}

TEST(MessageHub, PoolProgressAndWorkerWritesNeverOverlap) {
  CHubReset reset;
  CHubOverlapListener listener;
  std::vector<int> values(3000);
  std::vector<int*> items;
  // The pool works on pointers into values, so the vector must not grow or be destroyed while the
  // pool runs.
  for (int& value : values) items.push_back(&value);
  {
    CThreadPool<int> pool(items);
    pool.SetMaxThreads(8);
    // Makes the hub the receiver of the pool's progress, so progress lines and worker lines meet
    // in the same listener. 3000 items then give 6000 events.
    pool.SetNextListener(&rCGetMsgInst());
    pool.Run(&oHubOverlapWrite);
  }
  EXPECT_FALSE(listener.mOverlapped);
  EXPECT_EQ(listener.muEvents, 2 * values.size()) << "one progress line and one worker line per item";
}
