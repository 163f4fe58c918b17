// A module's parsed tree kept from its parse to its write, in place of the
// working copy read back, while the run's trees so kept stay within a budget.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "xml/document.h"

namespace pressel_mod {
// The bytes of working copies whose trees the run keeps at most at a time.
// A tree takes about nine times its file's size, and the parse of the other
// modules puts its objects between the kept trees in the heaps: freed in the
// write, a tree's memory stays resident around them and the layout of the
// PDF takes memory beside it. Two megabytes keep the trees of a publication
// of some hundred modules and leave a larger one's peak where it was.
inline constexpr std::uint64_t kKeptDocumentsBudget = 2u << 20;

// Books a working copy of the size against the budget: false (nothing
// booked) when it would exceed it.
bool oBookKeptDocument(std::uint64_t bytes);
// Gives back what oBookKeptDocument booked.
void ReturnKeptDocument(std::uint64_t bytes);

// Makes the tree what reading its saved text back with its blanks gives,
// then drops the layout blanks as that reading does: adjacent texts become
// one text, empty texts go and every attribute counts as written.
void MakeAsReadBack(const CXmlDocument& document);

// The tree of a working copy as it was saved, booked while it lives.
class CKeptDocument {
 public:
  // The tree saved as the file, kept when the budget allows; null when it
  // does not or there is no such file.
  static std::unique_ptr<CKeptDocument> pKeep(const CXmlDocument& document, const std::wstring& file);
  ~CKeptDocument();
  CKeptDocument(const CKeptDocument&) = delete;
  CKeptDocument& operator=(const CKeptDocument&) = delete;

  // The tree as the file read back gives it while the file is the one
  // saved; null when the file was replaced or changed since (it is read then).
  CXmlDocument TakeIfUnchanged(const std::wstring& file);

 private:
  // What tells a file from another one under its name, or from itself changed.
  struct SFileStamp {
    dev_t uDevice = 0;
    ino_t uInode = 0;
    off_t iSize = -1;
    std::int64_t iModifiedSeconds = 0;
    std::int64_t iModifiedNanoseconds = 0;
    bool operator==(const SFileStamp& other) const;
  };
  static bool oStampOf(const std::wstring& file, SFileStamp& stamp);

  CKeptDocument(const CXmlDocument& document, std::uint64_t bytes, const SFileStamp& stamp)
      : mDocument(document), mqBytes(bytes), mStamp(stamp) {}
  CXmlDocument mDocument;
  std::uint64_t mqBytes;
  SFileStamp mStamp;
};
}  // namespace pressel_mod
