// The documents of a run's BREX modules loaded side by side: while the run's
// thread loads and reads one module, the next ones (of the same schema) are
// loaded on threads of their own, and each is taken when its turn comes.
// Loading writes no message, so the messages and their order stay those of
// loading each in its turn; with one core every document is loaded in its
// turn on the calling thread. Files are known by their heads, which are only
// compared here.
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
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
  bool oLoadable = true;  // false: never loaded ahead (a deleted module)
};

// Loads and validates a document as the run's BREX modules are loaded
// (throwing its failure).
using FLoadBrexDocument = CXmlDocument (*)(const CXmlSchemaCollection& schemas, const std::wstring& path);

class CDocumentsAhead {
 public:
  // At most window documents are loaded ahead at a time (0: none, every one
  // is loaded in its turn), each by load.
  CDocumentsAhead(std::vector<SAheadFile> files, std::size_t window, FLoadBrexDocument load);
  // Waits for the loads under way; their documents are freed.
  ~CDocumentsAhead();
  CDocumentsAhead(const CDocumentsAhead&) = delete;
  CDocumentsAhead& operator=(const CDocumentsAhead&) = delete;

  // The document of the head's file at path validated by the schemas, as
  // load gives it (its failure thrown here): the one loaded ahead, else
  // loaded here. First starts the loads of the next files of the list whose
  // schema is the head's (so that their schema lookup finds the collection
  // given here and writes nothing) and which are loadable.
  CXmlDocument Load(const CFileHead* head, const std::wstring& path, const CXmlSchemaCollection& schemas);

 private:
  struct SLoad;
  void StartAfter(std::size_t index, const CXmlSchemaCollection& schemas);

  std::vector<SAheadFile> mvFiles;
  std::vector<std::unique_ptr<SLoad>> mvLoads;  // by file; null: not started
  std::size_t muWindow;
  FLoadBrexDocument mLoad;
};
}  // namespace pressel_brex
