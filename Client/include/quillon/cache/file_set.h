// The files of an operation on several documents, as the cache reserves
// space for them and fetches them: the documents, the graphics they
// reference and, per document, the ids of its graphics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillon/cache/cache_entry.h"
#include "quillon/cache/local_cache.h"
#include "rpcmain/records_documents.h"

// One file to fetch. The prepared entry belongs to the item until the
// cache takes it over; what the item still owns goes with it.
struct SFileItem {
  SFileItem() = default;
  // Copies the server path, the name (a null text gives ""), the size, the
  // file id, the further number and the language of the record.
  explicit SFileItem(const SFileRef& ref);
  SFileItem(const SFileItem&) = delete;
  SFileItem& operator=(const SFileItem&) = delete;
  ~SFileItem();

  std::wstring msServerPath;
  std::wstring msName;
  std::int32_t miSize = 0;
  std::int32_t miFileId = 0;
  std::int32_t miNumber = 0;
  std::int32_t miLanguage = 0;
  std::unique_ptr<CCacheEntryBase> mpEntry;
  bool mbCached = false;
};

// Destroyed in reverse order of the members: the id lists, the graphic
// items, the document items.
struct SFileSet {
  SFileSet() = default;
  // One item per record of each list, in list order, and the id lists in
  // order; a null list counts as empty.
  SFileSet(const SFileRefList* documents, const SFileRefList* graphics, const SIdIntListList* idLists);
  SFileSet(const SFileSet&) = delete;
  SFileSet& operator=(const SFileSet&) = delete;
  ~SFileSet();

  FileItems mvDocuments;
  FileItems mvGraphics;
  // List i holds the ids of the graphics that document i references.
  std::vector<std::vector<std::int32_t>> mvGraphicIds;
};
