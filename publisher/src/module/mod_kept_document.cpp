/*
 * Holds a parsed tree with a stamp of the file it was saved to and hands it back in place of a
 * fresh reading. pKeep stamps the file, books its size in a counter shared by the threads and
 * takes the tree. TakeIfUnchanged stamps the file again and, when both stamps agree, brings the
 * tree to its read-back form. The booking goes back when the object ends, not when the tree is
 * taken.
 */
#include "module/mod_kept_document.h"

#include <libxml/tree.h>

#include <atomic>
#include <memory>

#include <sys/stat.h>

#include "module/mod_blanks.h"
#include "win/utf8.h"
#include "xml/node.h"

namespace pressel_mod {
namespace {
std::atomic<std::uint64_t> gqKeptBytes{0};

// Texts of one kind side by side: the saved text makes them one.
bool oMergesWith(const xmlNode* text, const xmlNode* next) {
  // libxml2 gives escaped and unescaped texts different shared names, so comparing the pointers
  // tells them apart; a CDATA section has a type of its own.
  return next != nullptr && next->type == XML_TEXT_NODE && next->name == text->name;
}

// The walk reads and changes the raw tree; the texts that go leave it
// through the handles, which free them with the document (the layer may
// hold them as nodes it made).
void MakeBelowAsReadBack(const CXmlNode& element) {
  const std::shared_ptr<SXmlDocImpl>& document = element.pGetDoc();
  xmlNode* const node = element.pGetRaw();
  for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next)
    attribute->_private = nullptr;
  CXmlNode parent = element;
  for (xmlNode* child = node->children; child != nullptr;) {
    xmlNode* next = child->next;
    if (child->type == XML_ELEMENT_NODE) {
      MakeBelowAsReadBack(CXmlNode(document, child));
    } else if (child->type == XML_TEXT_NODE) {
      // Each merged node leaves the tree, so child->next is then the one after it: "ab", "" and
      // "c" become "abc".
      for (; oMergesWith(child, next); next = child->next) {
        xmlNodeAddContent(child, next->content);
        parent.removeChild(CXmlNode(document, next));
      }
      // Tested after the merging, since an empty text may have gained content.
      if (child->content == nullptr || child->content[0] == '\0') parent.removeChild(CXmlNode(document, child));
    }
    child = next;
  }
}
}  // namespace

bool oBookKeptDocument(std::uint64_t bytes) {
  std::uint64_t kept = gqKeptBytes.load(std::memory_order_relaxed);
  do {
    // The subtraction cannot wrap while kept stays within the budget, whereas kept + bytes could
    // overflow. With 2,000,000 of the 2,097,152 bytes booked, 97,152 more fit and 97,153 do not. A
    // failed exchange reloads kept and the test runs again.
    if (bytes > kKeptDocumentsBudget - kept) return false;
  } while (!gqKeptBytes.compare_exchange_weak(kept, kept + bytes, std::memory_order_relaxed));
  return true;
}

void ReturnKeptDocument(std::uint64_t bytes) { gqKeptBytes.fetch_sub(bytes, std::memory_order_relaxed); }

void MakeAsReadBack(const CXmlDocument& document) {
  const CXmlNode root = document.documentElement();
  if (!root) return;
  MakeBelowAsReadBack(root);
  RemoveLayoutBlanks(root);
}

bool CKeptDocument::SFileStamp::operator==(const SFileStamp& other) const {
  return uDevice == other.uDevice && uInode == other.uInode && iSize == other.iSize &&
         iModifiedSeconds == other.iModifiedSeconds && iModifiedNanoseconds == other.iModifiedNanoseconds;
}

bool CKeptDocument::oStampOf(const std::wstring& file, SFileStamp& stamp) {
  struct stat status {};
  if (::stat(sUtf16ToUtf8(file).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  stamp = {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
  return true;
}

std::unique_ptr<CKeptDocument> CKeptDocument::pKeep(const CXmlDocument& document, const std::wstring& file) {
  SFileStamp stamp;
  if (file.empty() || !oStampOf(file, stamp) || stamp.iSize <= 0) return nullptr;
  const auto bytes = static_cast<std::uint64_t>(stamp.iSize);
  if (!oBookKeptDocument(bytes)) return nullptr;
  return std::unique_ptr<CKeptDocument>(new CKeptDocument(document, bytes, stamp));
}

CKeptDocument::~CKeptDocument() { ReturnKeptDocument(mqBytes); }

CXmlDocument CKeptDocument::TakeIfUnchanged(const std::wstring& file) {
  // The tree leaves the object even when the stamps differ, so it can be taken once.
  CXmlDocument document = std::move(mDocument);
  mDocument = CXmlDocument();
  SFileStamp now;
  if (!oStampOf(file, now) || !(now == mStamp)) return CXmlDocument();
  MakeAsReadBack(document);
  return document;
}
}  // namespace pressel_mod
