// The message hub of a publishing run: typed messages with ids, the ignore
// list, the counters, per-thread blocks and holds, and the run summary.
//
// Every message enters through CMessage::Write. The hub turns the id into
// text in its message language, drops ignored ids (below critical), counts,
// collects a worker thread's lines in its block, keeps the messages of each
// item of a pool of several workers until the items before it are done (or
// holds a thread's lines back for a later write-out), and hands every
// message to the listeners in registration order; the ids asked for are written once
// per subject. A critical message always throws
// CVXAbort with its id after it was handed on.
//
// Thread safety: routing, listener calls and the writing out of blocks run
// under one re-entrant process-wide lock; a message that goes into the
// writing thread's own open block or hold is collected without it. Listeners, the
// ignore list, the debug flag, the language and the counters are changed
// only while no worker pool runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "fundel/language.h"
#include "fundel/message_writer.h"
#include "fundel/thread_pool.h"
#include "win/types.h"

class CXmlDocument;

// One message as listeners receive it.
struct SMsgEvent {
  eMessageType eType = MSG_INFO;
  DWORD uId = 0;
  std::wstring sText;
};

// Base of every listener. The hub does not own listeners.
class CMessageListener {
 public:
  CMessageListener() = default;
  virtual ~CMessageListener() = default;
  CMessageListener(const CMessageListener&) = delete;
  CMessageListener& operator=(const CMessageListener&) = delete;

  // Takes one message (the event lives only during the call).
  virtual void Listen(const SMsgEvent* event) = 0;
  // Called after a block of messages was written out. True defaults: a
  // listener without blocks or a step count ignores these calls.
  virtual void EndBlock() {}
  virtual void ReduceMaxSteps(DWORD) {}
  virtual void SetMaxSteps(DWORD) {}

  // Whether the listener stamps its lines with the time (true by default).
  void SetLogTime(bool on) { moLogTime = on; }
  bool oIsLogTime() const { return moLogTime; }

 private:
  bool moLogTime = true;
};

class CMessage : public CThreadPoolNextListener, public IMessageWriter {
 public:
  // A message kept to be written later, with the key of its subject when
  // its id is written once per subject and that is decided at the writing
  // (empty: decided already).
  struct SKeptMsg {
    SMsgEvent event;
    std::wstring sOnceKey;
  };

  // Collects the messages of one thread until it is destroyed, then writes
  // them out in one piece. Destroy it on the thread that opened it.
  class CBlock {
   public:
    CBlock() = default;
    // Opens the block as Init does; the destructor writes its messages out
    // under the hub's lock (listener failures are swallowed there).
    CBlock(CMessage& hub, DWORD id, const std::wstring& title, const wchar_t* p2);
    ~CBlock();
    CBlock(const CBlock&) = delete;
    CBlock& operator=(const CBlock&) = delete;

    // Makes this block the calling thread's collector and writes the item's
    // MSG_FILE message with title as %1 and p2 as %2.
    void Init(CMessage& hub, DWORD id, const std::wstring& title, const wchar_t* p2);
    // Keeps a finished message text for the write-out.
    void AddMsg(eMessageType type, DWORD id, const std::wstring& text, std::wstring onceKey = {});

   private:
    friend class CMessage;
    CMessage* mpHub = nullptr;
    std::vector<SKeptMsg> mvEvents;
  };

  // The messages to the hub a thread held back while a CHold of it was open
  // there (its blocks' lines and ends too), in the order written, for
  // WriteOut.
  class CHeld {
   public:
    explicit CHeld(CMessage& hub) : mrHub(hub) {}
    ~CHeld() = default;  // what was not written out is forgotten
    CHeld(const CHeld&) = delete;
    CHeld& operator=(const CHeld&) = delete;

    // Hands what was held so far to the hub's listeners as if it were
    // written now, counted as it goes, then forgets it; on any thread, also
    // while the holding thread goes on (its later lines are held for the
    // next write-out). On a thread that holds its lines of the hub in
    // another CHeld they go there, after what that one holds.
    void WriteOut();

   private:
    friend class CMessage;
    // Keeps a message, or a block's end (none).
    void Add(std::optional<SKeptMsg> item);
    // Keeps a block's messages and its end.
    void AddBlock(std::vector<SKeptMsg> block);
    CMessage& mrHub;
    std::mutex mItemsLock;
    std::vector<std::optional<SKeptMsg>> mvItems;
  };

  // Holds back the messages the constructing thread writes to the hub of
  // held, from here until its destruction on that thread, into held: a step
  // that runs ahead beside another keeps its lines for the place where they
  // belong. An ignored id is dropped and a critical message still throws,
  // as when written.
  class CHold {
   public:
    explicit CHold(CHeld& held);
    ~CHold();
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;

   private:
    CMessage& mrHub;
    CHeld* mpOuter;  // the thread's hold of the hub before this one
  };

  CMessage() = default;
  // Cleans up (CleanUp).
  ~CMessage() override;
  CMessage(const CMessage&) = delete;
  CMessage& operator=(const CMessage&) = delete;

  // Counters to 0, counting on.
  void Init();
  // Empties the ignore list and the ids written once per subject, forgets
  // every block unwritten, removes listeners.
  void CleanUp();

  // Registers a listener (not owned) after the others; the removals take the
  // first occurrence or all of them.
  void AddListener(CMessageListener* listener);
  void RemoveListener(CMessageListener* listener);  // first occurrence
  void RemoveListeners();
  bool oHasListener() const;

  // Passes the run's number of steps (or the steps left out) to every listener.
  void SetMaxSteps(DWORD steps);
  void ReduceMaxSteps(DWORD steps);
  // Sets the time-stamp flag of every listener registered now.
  void SetLogTime(bool on);
  void SetDebug(bool on) { moDebug = on; }
  bool oIsDebug() const { return moDebug; }
  void SetMsgLang(eLanguage language) { meLanguage = language; }
  eLanguage eGetMsgLang() const { return meLanguage; }

  // The ids written once per subject from the next Init on, each with the
  // parameter (1 to 4) that names its subject, or 0 for the whole text: a
  // repetition is neither written nor counted, as an ignored id.
  void SetOncePerSubject(std::map<DWORD, unsigned> subjects) { mOncePerSubject = std::move(subjects); }

  // Replaces the ignore list with the decimal numbers found in the text.
  void SetIgnoreWarnings(std::wstring text);
  std::set<DWORD> rvGetIgnoreWarningList() const { return mIgnore; }

  // errors + majors + criticals
  DWORD uGetErrorCount() const { return muErrors + muMajors + muCriticals; }
  DWORD uGetCriticals() const { return muCriticals; }
  DWORD uGetMajors() const { return muMajors; }
  DWORD uGetErrors() const { return muErrors; }
  DWORD uGetWarnings() const { return muWarnings; }
  DWORD uGetCorrections() const { return muCorrections; }

  // The one entry of every message: the text of the id in the message
  // language with the parameters. Returns the id, or 0 when the id is ignored
  // (below critical) or 0. Throws CVXAbort after a critical message.
  DWORD Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
              const wchar_t* p4) override;
  DWORD Write(eMessageType type, MsgId id);
  DWORD Write(eMessageType type, MsgId id, const std::wstring& p1);
  DWORD Write(eMessageType type, MsgId id, const std::wstring& p1, const std::wstring& p2);
  DWORD Write(eMessageType type, MsgId id, const std::wstring& p1, const std::wstring& p2, const std::wstring& p3);
  DWORD Write(eMessageType type, MsgId id, const std::wstring& p1, const std::wstring& p2, const std::wstring& p3,
              const std::wstring& p4);
  // Narrow parameters, widened byte by byte.
  DWORD Write(eMessageType type, MsgId id, const std::string& p1);
  DWORD Write(eMessageType type, MsgId id, const std::string& p1, const std::string& p2);
  DWORD Write(eMessageType type, MsgId id, const std::string& p1, const std::string& p2, const std::string& p3);

  // Pool progress: MSG_POOL_PROGRESS "index+1/count" to every listener, without
  // the lock, blocks, ignore list or counters.
  void Next(DWORD index, DWORD count, void* item) override;
  // Told outside the pool lock: a worker that waits here for the hub lock
  // (held while another writes its block out) holds up neither the hand-out
  // nor the registries under the pool lock.
  bool oToldOutsideLock() const override { return true; }
  // With more than one worker, or in an item of an outer pool, the items'
  // messages are kept per item and handed on in the items' vector order
  // (their progress lines above go on at once); one worker outside any
  // pool writes them as it goes.
  std::unique_ptr<CPoolItemOutput> pNewItemOutput(DWORD workers) override;

  // Writes the summary block with the counts (supplements and attachments left
  // out when 0xFFFFFFFF), then the error counts; counting stops. WriteSummaryErr
  // writes the error counts alone, opening the summary unless inSummary.
  void WriteSummary(DWORD tocs, DWORD modules, DWORD graphics, DWORD supplements, DWORD attachments);
  void WriteSummaryErr(bool inSummary);

  // Throws CVXExceptionW 39031 with the document's parse error; no message.
  [[noreturn]] static void XMLThrowParserErrorW(const CXmlDocument& doc);
  // Writes the parse error(s) as messages and throws CVXAbort (39031, 39042
  // or 39045); a null document does nothing.
  static void XMLThrowParserErrorW(const CXmlDocument& doc, const std::wstring& file);

 private:
  DWORD WriteIntern(eMessageType type, DWORD id, std::wstring text, std::wstring onceKey);
  void WriteDirect(const SMsgEvent* event);
  // Under the hub lock: WriteDirect unless the key says it is a repetition.
  void WriteKept(const SKeptMsg& kept);
  void EndBlock();
  // Under the hub lock: a block's messages and its end to the listeners
  // (their failures are swallowed: see the block's destructor).
  void WriteBlockOut(const std::vector<SKeptMsg>& events);
  static void XMLThrowParserErrorMulti(const CXmlDocument& doc, const std::wstring& file);

  DWORD muCriticals = 0;
  DWORD muMajors = 0;
  DWORD muErrors = 0;
  DWORD muWarnings = 0;
  DWORD muCorrections = 0;
  bool moDebug = false;
  bool moCounting = true;
  eLanguage meLanguage = eLangGerman;
  // The blocks open on the threads are kept by each thread for itself,
  // with the generation of the hub they were opened in; CleanUp starts a
  // new generation, which forgets them all. Every hub has generations of
  // its own (taken from one process-wide count).
  static std::uint64_t uNewBlocksGeneration();
  std::atomic<std::uint64_t> muBlocksGeneration{uNewBlocksGeneration()};
  std::unique_ptr<std::vector<CMessageListener*>> mpListeners;
  std::set<DWORD> mIgnore;
  // Whether the subject's key ("id TAB subject") was written since Init;
  // notes it.
  bool oIsRepetition(const std::wstring& key);
  std::map<DWORD, unsigned> mOncePerSubject;
  // The subjects of those ids written since Init, under its own lock: a
  // thread that writes into its own block holds no other.
  std::mutex mWrittenOnceLock;
  std::unordered_set<std::wstring> mWrittenOnce;
};

// The process-wide hub.
CMessage& rCGetMsgInst();
