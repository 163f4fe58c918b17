#include "brex/brex_document_preload.h"

#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include <pthread.h>

#include "brex/brex_names.h"
#include "pressel/file_head.h"

namespace pressel_brex {
namespace {
struct SPreloaded {
  std::wstring sFile;
  std::promise<CXmlDocument> loaded;
  std::future<CXmlDocument> document = loaded.get_future();
  bool oTaken = false;
};

// The loading of this process: its thread and the documents it was asked for.
struct SPreload {
  std::mutex guard;
  std::thread loader;
  std::vector<std::unique_ptr<SPreloaded>> vItems;

  void Drop() {
    std::thread finished;
    std::vector<std::unique_ptr<SPreloaded>> items;
    {
      std::lock_guard<std::mutex> lock(guard);
      finished.swap(loader);
      items.swap(vItems);
    }
    if (finished.joinable()) finished.join();
    for (const std::unique_ptr<SPreloaded>& item : items) {
      if (item->oTaken) continue;
      try {
        item->document.get();  // freed here
      } catch (...) {
        // Nobody asked for it: its failure says nothing.
      }
    }
  }
};

// The set of this process, never deleted. A forked process gets one of its
// own, made in place without an allocation: the parent's may be locked by a
// parent's thread and names a thread the child does not have.
SPreload* gpPreload = new SPreload;
alignas(SPreload) unsigned char gForkedPreload[sizeof(SPreload)];

void NewPreloadInForkedChild() { gpPreload = new (gForkedPreload) SPreload; }

struct SPreloadEnd {
  SPreloadEnd() { pthread_atfork(nullptr, nullptr, &NewPreloadInForkedChild); }
  ~SPreloadEnd() { gpPreload->Drop(); }
} gPreloadEnd;

void LoadAll(const std::vector<const CFileHead*>& heads, const std::vector<SPreloaded*>& items) {
  for (std::size_t i = 0; i < heads.size(); ++i) {
    try {
      const CXmlSchemaCollection schemas = heads[i]->pCompileXmlDomSchemaAhead();
      items[i]->loaded.set_value(schemas ? LoadBrexDocument(schemas, heads[i]->rsGetFileComplete()) : CXmlDocument());
    } catch (...) {
      items[i]->loaded.set_exception(std::current_exception());
    }
  }
}
}  // namespace

void PreloadDocuments(std::vector<const CFileHead*> heads) {
  gpPreload->Drop();
  if (heads.empty()) return;
  std::vector<std::unique_ptr<SPreloaded>> owned;
  std::vector<SPreloaded*> items;
  for (const CFileHead* head : heads) {
    owned.push_back(std::make_unique<SPreloaded>());
    owned.back()->sFile = head->rsGetFileComplete();
    items.push_back(owned.back().get());
  }
  std::thread loader;
  try {
    loader = std::thread([heads = std::move(heads), items] { LoadAll(heads, items); });
  } catch (const std::system_error&) {
    return;  // the parse loads them itself
  }
  std::lock_guard<std::mutex> lock(gpPreload->guard);
  gpPreload->loader = std::move(loader);
  gpPreload->vItems = std::move(owned);
}

std::future<CXmlDocument> TakePreloadedDocument(const std::wstring& file) {
  std::lock_guard<std::mutex> lock(gpPreload->guard);
  for (const std::unique_ptr<SPreloaded>& item : gpPreload->vItems) {
    if (item->oTaken || item->sFile != file) continue;
    item->oTaken = true;
    return std::move(item->document);
  }
  return {};
}

void DropPreloadedDocuments() { gpPreload->Drop(); }
}  // namespace pressel_brex
