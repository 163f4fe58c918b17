// Converted SVG figures kept in memory by the file they were written to, so
// that a later reader of that file (the PDF drawer) takes the parsed
// document instead of parsing the file again. A kept document is what the
// file holds, parsed without white-space-only text and without a DTD.
//
// Thread-safe. A document serves one thread at a time, so each is lent to
// one reader at a time and comes back when the loan ends; a reader that
// finds it lent, or finds the file changed since it was kept (size or
// modification time), gets nothing and parses the file itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "xml/document.h"

class CSvgFigureCache {
 public:
  // A lent document (null when none was served), returned when it ends.
  class CLoan {
   public:
    CLoan() = default;
    CLoan(CLoan&& other) noexcept;
    CLoan& operator=(CLoan&&) = delete;
    ~CLoan();
    explicit operator bool() const { return static_cast<bool>(mDocument); }
    const CXmlDocument& rGetDocument() const { return mDocument; }

   private:
    friend class CSvgFigureCache;
    CLoan(CSvgFigureCache* cache, std::string key, CXmlDocument document)
        : mpCache(cache), msKey(std::move(key)), mDocument(std::move(document)) {}
    CSvgFigureCache* mpCache = nullptr;
    std::string msKey;
    CXmlDocument mDocument;
  };

  // The process's cache.
  static CSvgFigureCache& rGet();

  // Keeps the document of the file just written at path (a null document or
  // a missing file: nothing), in place of one kept before.
  void Keep(const std::string& path, CXmlDocument document);
  // The document kept for path, if it is not lent and the file is unchanged.
  CLoan Lend(const std::string& path);
  // Drops every document.
  void Clear();
  // The loans served since the process started (for tests).
  std::uint64_t uGetServed() const;

  CSvgFigureCache();
  ~CSvgFigureCache();
  CSvgFigureCache(const CSvgFigureCache&) = delete;
  CSvgFigureCache& operator=(const CSvgFigureCache&) = delete;

 private:
  void Return(const std::string& key, CXmlDocument document);
  struct SImpl;
  std::unique_ptr<SImpl> mpImpl;
};
