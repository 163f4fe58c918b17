// The documents of a run's BREX modules loaded side by side: while the run's
// thread loads and reads one module, the next ones (of the same schema) are
// loaded on threads of their own, and each is taken when its turn comes.
// Loading writes no message, so the messages and their order stay those of
// loading each in its turn; with one core every document is loaded in its
// turn on the calling thread. The first file of a schema that no earlier file
// of the list has is loaded ahead with its schema, looked up on the loading
// thread into the shared cache: what that lookup writes is held and written
// when the file's turn asks for its schemas (a lookup that fails is forgotten
// and made again in its turn, with its messages). Files are known by their
// heads. Files whose modules are read side by side, each of a schema of its
// own, ask from their threads.
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/schema.h"

class CFileHead;

namespace pressel_brex {
// A BREX file of the run, in the order the modules are read.
struct SAheadFile {
  const CFileHead* pHead = nullptr;
  std::wstring sPath;    // the file loaded
  std::wstring sSchema;  // the name of its schema
  std::wstring sSchemaPath;  // the schema file its lookup reads
  bool oLoadable = true;  // false: never loaded ahead (a deleted module)
};

// Loads and validates a document as the run's BREX modules are loaded
// (throwing its failure).
using FLoadBrexDocument = CXmlDocument (*)(const CXmlSchemaCollection& schemas, const std::wstring& path);
// Looks up the schemas of a head as the run's BREX modules do (null, or
// throwing, when there are none), writing its messages.
using FLookUpSchemas = CXmlSchemaCollection (*)(const CFileHead& head);

class CDocumentsAhead {
 public:
  // At most window documents are loaded ahead at a time (0: none, every one
  // is loaded in its turn), each by load.
  CDocumentsAhead(std::vector<SAheadFile> files, std::size_t window, FLoadBrexDocument load,
                  FLookUpSchemas lookUp);
  // Waits for the loads under way; their documents are freed.
  ~CDocumentsAhead();
  CDocumentsAhead(const CDocumentsAhead&) = delete;
  CDocumentsAhead& operator=(const CDocumentsAhead&) = delete;

  // Starts the loads of the files that are the first loadable one of their
  // schema (before the first file's turn; its turn may come much later).
  void StartLoading();
  // The head's schemas as lookUp gives them, with what it writes written
  // now: those of the lookup made ahead, else of one made here. First starts
  // the loads of the later files that are the first of their schema.
  CXmlSchemaCollection Schemas(const CFileHead* head);
  // The document of the head's file at path validated by the schemas, as
  // load gives it (its failure thrown here): the one loaded ahead, else
  // loaded here. First starts the loads of the next files of the list whose
  // schema is the head's (so that their schema lookup finds the collection
  // given here and writes nothing) and which are loadable.
  CXmlDocument Load(const CFileHead* head, const std::wstring& path, const CXmlSchemaCollection& schemas);

 private:
  struct SLoad;
  std::size_t uIndexOf(const CFileHead* head) const;  // the list's size when not in it
  // Starts the file's load ahead: with the schemas given, else (null) with
  // its own lookup.
  void Start(std::size_t index, const CXmlSchemaCollection& schemas);
  void StartAfter(std::size_t index, const CXmlSchemaCollection& schemas);
  // Starts the loads of the files from first on that are the first
  // loadable one of their schema.
  void StartFirstsOfSchemas(std::size_t first);

  std::vector<SAheadFile> mvFiles;
  std::mutex mLock;  // over the loads' list, not over a wait for a load
  std::vector<std::unique_ptr<SLoad>> mvLoads;  // by file; null: not started
  std::size_t muWindow;
  FLoadBrexDocument mLoad;
  FLookUpSchemas mLookUp;
};
}  // namespace pressel_brex
