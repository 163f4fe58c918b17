// The documents of a run's BREX modules loaded side by side: while the run's
// thread loads and reads one module, the next ones (of the same schema) are
// loaded on threads of their own, and each is taken when its turn comes.
// Loading writes no message, so the messages and their order stay those of
// loading each in its turn; with one core every document is loaded in its
// turn on the calling thread.
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "xml/document.h"
#include "xml/schema.h"

class CFileHead;

namespace pressel_brex {
class CDocumentsAhead {
 public:
  // The heads in the order their modules are read; at most window documents
  // are loaded ahead at a time (0: none, every one is loaded in its turn).
  CDocumentsAhead(std::vector<const CFileHead*> heads, std::size_t window);
  // Waits for the loads under way; their documents are freed.
  ~CDocumentsAhead();
  CDocumentsAhead(const CDocumentsAhead&) = delete;
  CDocumentsAhead& operator=(const CDocumentsAhead&) = delete;

  // The head's document validated by the schemas, as LoadBrexDocument gives
  // it (its failure thrown here): the one loaded ahead, else loaded here.
  // First starts the loads of the next heads of the list whose schema is the
  // head's (so that their schema lookup finds the collection given here and
  // writes nothing) and whose modules are not deleted.
  CXmlDocument Load(const CFileHead* head, const CXmlSchemaCollection& schemas);

  // The window for a run: one document ahead per further core, at most 4.
  static std::size_t uWindowForRun();

 private:
  struct SLoad;
  void StartAfter(std::size_t index, const CXmlSchemaCollection& schemas);

  std::vector<const CFileHead*> mvHeads;
  std::vector<std::unique_ptr<SLoad>> mvLoads;  // by head; null: not started
  std::size_t muWindow;
};
}  // namespace pressel_brex
