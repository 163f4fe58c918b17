// The documents of a run's modules loaded ahead of their parse: while the
// run's thread reads the business rules and collects the modules, threads of
// the cores it leaves idle load the modules' documents as the parse loads
// them, in the order the parse takes them, and the parse takes each one
// ready in place of loading it. A window of documents and of bytes bounds
// what is loaded ahead; what does not fit is loaded by the parse.
//
// Loading writes no message: a document that does not load keeps its parse
// error, which the parse reports as it reports its own loads. The schemas
// the loads need are looked up ahead as well, into the shared cache, with
// their messages held back; WriteSchemaMessages writes them out where the
// parse begins (a lookup that fails is forgotten and made again by the
// parse, with its messages). A file that changes between the load ahead and
// the parse is read as it was at the load.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/types.h"
#include "xml/document.h"
#include "xml/schema.h"

class CFileHead;

namespace pressel_mod {
// Makes the module's document as its parse loads it (with the schemas,
// document type, blanks and selection namespaces of the parse), loads the
// head's text or file and removes the blanks of the file's layout: false
// when it does not load (parseError tells why).
bool oLoadModuleDocument(const CFileHead& head, const CXmlSchemaCollection& schemas, CXmlDocument& document);

class CModuleDocumentsAhead {
 public:
  // A module to load, with the bytes its load counts in the window.
  struct SModule {
    const CFileHead* pHead = nullptr;
    std::uint64_t uBytes = 0;
  };
  // At most uDocuments documents of together at most uBytes bytes are loaded
  // ahead (one larger than uBytes only when it is the first).
  struct SWindow {
    std::size_t uDocuments = 0;
    std::uint64_t uBytes = 0;
  };

  // Starts that many threads loading the modules in their order (a head
  // once); none without a window.
  CModuleDocumentsAhead(std::vector<SModule> modules, std::size_t threads, SWindow window);
  // Stops the loads (StopLoading); the documents not taken are freed.
  ~CModuleDocumentsAhead();
  CModuleDocumentsAhead(const CModuleDocumentsAhead&) = delete;
  CModuleDocumentsAhead& operator=(const CModuleDocumentsAhead&) = delete;

  // No further load starts; returns when the loads under way have ended.
  void StopLoading();
  // Returns when the window is loaded (or every module).
  void WaitUntilLoaded();
  // Writes out, in the order of the lookups' modules, what the schema
  // lookups made ahead wrote; once. Call after StopLoading.
  void WriteSchemaMessages();
  // The head's document loaded ahead with whether it loaded (true), taken
  // once; false when it was not loaded ahead: the parse loads it. Call after
  // StopLoading, on any thread.
  bool oTake(const CFileHead* head, CXmlDocument& document, bool& loaded);

  // The documents loaded ahead (taken or not).
  std::size_t uGetLoaded() const;

  // The documents ahead the module parse takes from while a guard publishes
  // them (null: none, every module loads its own).
  static CModuleDocumentsAhead* pGetPublished();
  class CPublished {
   public:
    // Publishes the documents (null: none) until its destruction.
    explicit CPublished(CModuleDocumentsAhead* documents);
    ~CPublished();
    CPublished(const CPublished&) = delete;
    CPublished& operator=(const CPublished&) = delete;
  };

 private:
  struct SSchema;
  struct SSlot;
  struct SLoading;
  // The next module a thread loads, its window share taken; null when
  // none is left or loads stopped.
  SSlot* pNextToLoad();
  // The schemas of the head of the module at the index, looked up once per
  // schema file (the first asker looks up, the others wait); null when the
  // lookup failed.
  CXmlSchemaCollection SchemasOf(const CFileHead& head, std::size_t index);
  void Load(SSlot& slot);

  mutable std::mutex mLock;
  std::condition_variable mSchemaDone;
  std::vector<std::unique_ptr<SSlot>> mvSlots;  // by module, in order
  std::map<const CFileHead*, SSlot*> mwSlotOfHead;
  std::map<std::wstring, std::unique_ptr<SSchema>> mwSchemas;  // by schema file
  std::vector<SSchema*> mvSchemasInOrder;
  std::unique_ptr<SLoading> mpLoading;  // what the loading threads run
  std::vector<HANDLE> mvThreads;
  SWindow mWindow;
  std::size_t muNext = 0;        // the next slot to consider
  std::size_t muStarted = 0;     // loads started
  std::uint64_t muBytes = 0;     // their bytes
  bool moStopped = false;
  bool moSchemaMessagesWritten = false;
};
}  // namespace pressel_mod
