// The message hub: text of an id, ignore list, counting and routing.
#include <cstdio>
#include <iterator>
#include <new>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/locks.h"
#include "fundel/messages.h"
#include "fundel/threads.h"
#include "pressel/messages.h"
#include "library/pub_text.h"
#include "messages/item_messages.h"
#include "win/utf8.h"

namespace {
CCritSectObj& rHubLock() {
  static CCritSectObj lock;
  return lock;
}

// The block a thread has open in a hub, with the hub's generation at its
// opening; a null block when the last one of the thread has ended.
struct SOpenBlock {
  const CMessage* pHub;
  CMessage::CBlock* pBlock;
  std::uint64_t uGeneration;
};

// The calling thread's open blocks, one entry per hub it has used (nearly
// always one): only the thread itself reads or writes them, so a message
// into its own block needs no lock.
thread_local std::vector<SOpenBlock> tvOpenBlocks;

SOpenBlock* pOpenBlockEntry(const CMessage* hub) {
  for (SOpenBlock& entry : tvOpenBlocks)
    if (entry.pHub == hub) return &entry;
  return nullptr;
}

// The calling thread's open holds, one entry per hub held.
struct SOpenHold {
  const CMessage* pHub;
  CMessage::CHeld* pHeld;
};
thread_local std::vector<SOpenHold> tvOpenHolds;

CMessage::CHeld* pOpenHeld(const CMessage* hub) {
  for (const SOpenHold& entry : tvOpenHolds)
    if (entry.pHub == hub) return entry.pHeld;
  return nullptr;
}

std::atomic<std::uint64_t> guBlocksGenerations{0};
}  // namespace

std::uint64_t CMessage::uNewBlocksGeneration() { return guBlocksGenerations.fetch_add(1) + 1; }

CMessage& rCGetMsgInst() {
  static CMessage hub;
  return hub;
}

CMessage::~CMessage() { CleanUp(); }

void CMessage::Init() {
  muCriticals = muMajors = muErrors = muWarnings = muCorrections = 0;
  moCounting = true;
  std::lock_guard lock(mWrittenOnceLock);
  mWrittenOnce.clear();
}

void CMessage::CleanUp() {
  mIgnore.clear();
  mOncePerSubject.clear();
  {
    CCritSect lock(&rHubLock());
    muBlocksGeneration.store(uNewBlocksGeneration());
  }
  RemoveListeners();
}

// The listeners change under the hub's lock: a pool of a step run ahead
// tells its progress to them while the run's thread adds its own.
void CMessage::AddListener(CMessageListener* listener) {
  CCritSect lock(&rHubLock());
  if (!mpListeners) mpListeners = std::make_unique<std::vector<CMessageListener*>>();
  mpListeners->push_back(listener);
}

void CMessage::RemoveListener(CMessageListener* listener) {
  CCritSect lock(&rHubLock());
  if (!mpListeners) return;
  for (auto it = mpListeners->begin(); it != mpListeners->end(); ++it) {
    if (*it == listener) {
      mpListeners->erase(it);
      return;
    }
  }
}

void CMessage::RemoveListeners() {
  CCritSect lock(&rHubLock());
  mpListeners.reset();
}

bool CMessage::oHasListener() const { return mpListeners && !mpListeners->empty(); }

void CMessage::SetMaxSteps(DWORD steps) {
  if (mpListeners)
    for (CMessageListener* l : *mpListeners) l->SetMaxSteps(steps);
}

void CMessage::ReduceMaxSteps(DWORD steps) {
  if (mpListeners)
    for (CMessageListener* l : *mpListeners) l->ReduceMaxSteps(steps);
}

void CMessage::SetLogTime(bool on) {
  if (mpListeners)
    for (CMessageListener* l : *mpListeners) l->SetLogTime(on);
}

void CMessage::SetIgnoreWarnings(std::wstring text) {
  mIgnore.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] < L'0' || text[i] > L'9') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] >= L'0' && text[end] <= L'9') ++end;
    mIgnore.insert(static_cast<DWORD>(pressel::iWtoi(text.substr(i, end - i))));
    i = end;
  }
}

DWORD CMessage::Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
                      const wchar_t* p4) {
  std::wstring text = id == 0 ? std::wstring() : sGetErrorTextW(meLanguage, id, p1, p2, p3, p4);
  // The text layer keeps the placeholder of an empty parameter; a message
  // shows it empty.
  const wchar_t* const given[] = {p1, p2, p3, p4};
  for (int i = 0; i < 4; ++i)
    if (given[i] != nullptr && *given[i] == L'\0')
      for (std::size_t at; (at = text.find(L"%" + std::to_wstring(i + 1))) != std::wstring::npos;) text.erase(at, 2);
  std::wstring onceKey;
  if (type != MSG_CRITICAL && mIgnore.count(id) == 0)
    if (const auto once = mOncePerSubject.find(id); once != mOncePerSubject.end()) {
      const wchar_t* const params[] = {p1, p2, p3, p4};
      const unsigned which = once->second;
      const wchar_t* subject = which >= 1 && which <= 4 ? params[which - 1] : nullptr;
      onceKey = std::to_wstring(id) + L"\t" + (subject != nullptr ? std::wstring(subject) : text);
      // A pool's item: the first in the items' order is written, decided
      // when the item is handed on.
      if (pressel_messages::pItemEntries(this) == nullptr) {
        if (oIsRepetition(onceKey)) return 0;
        onceKey.clear();
      }
    }
  return WriteIntern(type, id, std::move(text), std::move(onceKey));
}

bool CMessage::oIsRepetition(const std::wstring& key) {
  std::lock_guard lock(mWrittenOnceLock);
  return !mWrittenOnce.insert(key).second;
}

DWORD CMessage::Write(eMessageType type, MsgId id) { return Write(type, id, L"", L"", L"", L""); }
DWORD CMessage::Write(eMessageType type, MsgId id, const std::wstring& p1) {
  return Write(type, id, p1.c_str(), L"", L"", L"");
}
DWORD CMessage::Write(eMessageType type, MsgId id, const std::wstring& p1, const std::wstring& p2) {
  return Write(type, id, p1.c_str(), p2.c_str(), L"", L"");
}
DWORD CMessage::Write(eMessageType type, MsgId id, const std::wstring& p1, const std::wstring& p2,
                      const std::wstring& p3) {
  return Write(type, id, p1.c_str(), p2.c_str(), p3.c_str(), L"");
}
DWORD CMessage::Write(eMessageType type, MsgId id, const std::wstring& p1, const std::wstring& p2,
                      const std::wstring& p3, const std::wstring& p4) {
  return Write(type, id, p1.c_str(), p2.c_str(), p3.c_str(), p4.c_str());
}
DWORD CMessage::Write(eMessageType type, MsgId id, const std::string& p1) {
  return Write(type, id, sToWString(p1));
}
DWORD CMessage::Write(eMessageType type, MsgId id, const std::string& p1, const std::string& p2) {
  return Write(type, id, sToWString(p1), sToWString(p2));
}
DWORD CMessage::Write(eMessageType type, MsgId id, const std::string& p1, const std::string& p2,
                      const std::string& p3) {
  return Write(type, id, sToWString(p1), sToWString(p2), sToWString(p3));
}

DWORD CMessage::WriteIntern(eMessageType type, DWORD id, std::wstring text, std::wstring onceKey) {
  if (type != MSG_CRITICAL && mIgnore.count(id) != 0) return 0;
  const SOpenBlock* open = pOpenBlockEntry(this);
  if (open != nullptr && open->pBlock != nullptr && open->uGeneration == muBlocksGeneration.load()) {
    // The thread's own block: written out whole, under the lock, at its end.
    open->pBlock->AddMsg(type, id, text, std::move(onceKey));
  } else if (pressel_messages::VItemEntries* item = pressel_messages::pItemEntries(this)) {
    // A pool's item: handed on when the items before it are done.
    item->push_back(pressel_messages::SItemEntry{false, {SKeptMsg{SMsgEvent{type, id, std::move(text)}, std::move(onceKey)}}});
  } else if (CHeld* held = pOpenHeld(this); held != nullptr) {
    held->Add(SKeptMsg{SMsgEvent{type, id, std::move(text)}, std::move(onceKey)});
  } else {
    CCritSect lock(&rHubLock());
    SMsgEvent event {type, id, std::move(text)};
    WriteDirect(&event);
  }
  if (type == MSG_CRITICAL) throw CVXAbort(MsgId{id});
  return id;
}

void CMessage::WriteDirect(const SMsgEvent* event) {
  if (event->eType == MSG_DEBUG && !moDebug) return;
  if (moCounting) {
    switch (event->eType) {
      case MSG_CORRECTION: ++muCorrections; break;
      case MSG_WARN: ++muWarnings; break;
      case MSG_ERROR: ++muErrors; break;
      case MSG_MAJOR: ++muMajors; break;
      case MSG_CRITICAL: ++muCriticals; break;
      default: break;
    }
  }
  if (!oHasListener()) {
    std::printf("no listener: %s\n", sUtf16ToUtf8(event->sText).c_str());
    return;
  }
  for (CMessageListener* l : *mpListeners) l->Listen(event);
}

void CMessage::EndBlock() {
  if (!oHasListener()) {
    std::printf("no listener\n");
    return;
  }
  for (CMessageListener* l : *mpListeners) l->EndBlock();
}

void CMessage::WriteKept(const SKeptMsg& kept) {
  if (!kept.sOnceKey.empty() && oIsRepetition(kept.sOnceKey)) return;
  WriteDirect(&kept.event);
}

void CMessage::WriteBlockOut(const std::vector<SKeptMsg>& events) {
  // Listener failures must not escape a destructor that may run while a
  // critical message unwinds the stack.
  try {
    for (const SKeptMsg& kept : events) WriteKept(kept);
    EndBlock();
  } catch (...) {
    // Nothing else can report a listener's failure here: the hub itself is what failed.
  }
}

std::unique_ptr<CPoolItemOutput> CMessage::pNewItemOutput(DWORD workers) {
  CHeld* const held = pOpenHeld(this);
  if (workers <= 1 && pressel_messages::pItemEntries(this) == nullptr && held == nullptr) return nullptr;
  return std::make_unique<pressel_messages::CItemMessages>(*this, [this, held](pressel_messages::VItemEntries& entries) {
    if (held != nullptr) {
      // The pool runs inside a step that holds its lines: its items' lines
      // are held with the step's.
      for (pressel_messages::SItemEntry& entry : entries) {
        if (entry.oBlock)
          held->AddBlock(std::move(entry.vEvents));
        else
          held->Add(std::move(entry.vEvents.front()));
      }
      return;
    }
    CCritSect lock(&rHubLock());
    for (const pressel_messages::SItemEntry& entry : entries) {
      if (entry.oBlock)
        WriteBlockOut(entry.vEvents);
      else
        WriteKept(entry.vEvents.front());
    }
  });
}

void CMessage::Next(DWORD index, DWORD count, void*) {
  // Workers write direct lines under the hub lock; the progress line too
  // (the pool tells one item at a time, in hand-out order).
  SMsgEvent event {MSG_POOL_PROGRESS, 39035, std::to_wstring(index + 1) + L"/" + std::to_wstring(count)};
  CCritSect lock(&rHubLock());
  if (!oHasListener()) return;
  for (CMessageListener* l : *mpListeners) l->Listen(&event);
}

CMessage::CBlock::CBlock(CMessage& hub, DWORD id, const std::wstring& title, const wchar_t* p2) {
  Init(hub, id, title, p2);
}

void CMessage::CBlock::Init(CMessage& hub, DWORD id, const std::wstring& title, const wchar_t* p2) {
  if (mpHub != nullptr && mpHub != &hub)
    if (SOpenBlock* earlier = pOpenBlockEntry(mpHub); earlier != nullptr && earlier->pBlock == this)
      earlier->pBlock = nullptr;
  mpHub = &hub;
  const std::uint64_t generation = hub.muBlocksGeneration.load();
  if (SOpenBlock* open = pOpenBlockEntry(&hub); open != nullptr) {
    open->pBlock = this;
    open->uGeneration = generation;
  } else {
    tvOpenBlocks.push_back(SOpenBlock {&hub, this, generation});
  }
  hub.Write(MSG_FILE, MsgId{id}, title.c_str(), p2 != nullptr ? p2 : L"", L"", L"");
}

void CMessage::CBlock::AddMsg(eMessageType type, DWORD id, const std::wstring& text, std::wstring onceKey) {
  mvEvents.push_back(SKeptMsg {SMsgEvent {type, id, text}, std::move(onceKey)});
}

CMessage::CBlock::~CBlock() {
  if (mpHub == nullptr) return;
  if (SOpenBlock* open = pOpenBlockEntry(mpHub); open != nullptr && open->pBlock == this) open->pBlock = nullptr;
  if (pressel_messages::VItemEntries* item = pressel_messages::pItemEntries(mpHub)) {
    // A pool's item: written out when the items before it are done.
    pressel_messages::SItemEntry entry{true, std::move(mvEvents)};
    try {
      item->push_back(std::move(entry));
      return;
    } catch (const std::bad_alloc&) {
      // No room to keep it: written out now, out of turn, rather than lost.
      mvEvents = std::move(entry.vEvents);
    }
  } else if (CHeld* held = pOpenHeld(mpHub); held != nullptr) {
    // The block goes into the thread's hold whole, with its end.
    held->AddBlock(std::move(mvEvents));
    return;
  }
  CCritSect lock(&rHubLock());
  mpHub->WriteBlockOut(mvEvents);
}

CMessage::CHold::CHold(CHeld& held) : mrHub(held.mrHub), mpOuter(pOpenHeld(&held.mrHub)) {
  for (SOpenHold& entry : tvOpenHolds)
    if (entry.pHub == &mrHub) {
      entry.pHeld = &held;
      return;
    }
  tvOpenHolds.push_back(SOpenHold {&mrHub, &held});
}

CMessage::CHold::~CHold() {
  for (auto it = tvOpenHolds.begin(); it != tvOpenHolds.end(); ++it)
    if (it->pHub == &mrHub) {
      if (mpOuter != nullptr)
        it->pHeld = mpOuter;
      else
        tvOpenHolds.erase(it);
      return;
    }
}

void CMessage::CHeld::Add(std::optional<SKeptMsg> item) {
  std::lock_guard lock(mItemsLock);
  mvItems.push_back(std::move(item));
}

void CMessage::CHeld::AddBlock(std::vector<SKeptMsg> block) {
  std::lock_guard lock(mItemsLock);
  for (SKeptMsg& kept : block) mvItems.push_back(std::move(kept));
  mvItems.push_back(std::nullopt);
}

void CMessage::CHeld::WriteOut() {
  if (CHeld* outer = pOpenHeld(&mrHub); outer != nullptr && outer != this) {
    // Written out by a thread that holds its own lines (a step run ahead):
    // they join that thread's, as its lines written now would.
    std::vector<std::optional<SKeptMsg>> items;
    {
      std::lock_guard itemsLock(mItemsLock);
      items.swap(mvItems);
    }
    std::lock_guard outerLock(outer->mItemsLock);
    outer->mvItems.insert(outer->mvItems.end(), std::make_move_iterator(items.begin()),
                          std::make_move_iterator(items.end()));
    return;
  }
  // Under the hub's lock from the start: a second write-out follows this one.
  CCritSect lock(&rHubLock());
  std::vector<std::optional<SKeptMsg>> items;
  {
    std::lock_guard itemsLock(mItemsLock);
    items.swap(mvItems);
  }
  for (const std::optional<SKeptMsg>& item : items) {
    if (item.has_value())
      mrHub.WriteKept(*item);
    else
      mrHub.EndBlock();
  }
}
