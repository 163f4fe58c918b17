// The finders of the book model's lists.
#include "book/book_model.h"

// Looks up entries by walking the linked lists from the front, where the first match wins. The
// list's kind is checked before each cast, because the nodes carry no type of their own, and a
// list of the wrong kind answers as if nothing were found. The numbered search also relies on
// ascending numbers, which holds because the builder appends entries while its component count
// rises.
template <class T>
T* CBookNodeList::pFindNumbered(int number, bool orPrevious) const {
  T* previous = nullptr;
  for (CNode* node = pFirst(); node != nullptr; node = node->pNext()) {
    T* entry = static_cast<T*>(node);
    if (entry->miNumber == number) return entry;
    // Ascending order allows the early stop. With entries 2 and 5, a search for 4 with
    // `orPrevious` gives entry 2, and a search for 1 gives null.
    if (entry->miNumber > number) return orPrevious ? previous : nullptr;
    previous = entry;
  }
  return orPrevious ? previous : nullptr;
}

CPageEntry* CBookNodeList::pFindPage(int number, bool orPrevious) const {
  return meKind == ePages ? pFindNumbered<CPageEntry>(number, orPrevious) : nullptr;
}

CChapterEntry* CBookNodeList::pFindChapter(int number, bool orPrevious) const {
  return meKind == eChapters ? pFindNumbered<CChapterEntry>(number, orPrevious) : nullptr;
}

int CBookNodeList::iFirstNumber() const {
  if (pFirst() == nullptr) return -1;
  if (meKind == eChapters) return static_cast<CChapterEntry*>(pFirst())->miNumber;
  if (meKind == eLists) return static_cast<CListEntry*>(pFirst())->miNumber;
  return -1;
}

std::string CBookNodeList::sFindListFile(int type) const {
  if (meKind != eLists) return {};
  for (CNode* node = pFirst(); node != nullptr; node = node->pNext())
    if (static_cast<CListEntry*>(node)->miType == type) return static_cast<CListEntry*>(node)->msFile;
  return {};
}

CModuleEntry* CBookNodeList::pFindModule(int number) const {
  if (meKind != eModules) return nullptr;
  for (CNode* node = pFirst(); node != nullptr; node = node->pNext())
    if (static_cast<CModuleEntry*>(node)->miNumber == number) return static_cast<CModuleEntry*>(node);
  return nullptr;
}

CModuleEntry* CBookNodeList::pFindModuleByIdent(const std::string& ident) const {
  // A module without an ident holds "", so an empty search text would match it.
  if (meKind != eModules || ident.empty()) return nullptr;
  for (CNode* node = pFirst(); node != nullptr; node = node->pNext())
    if (static_cast<CModuleEntry*>(node)->msIdent == ident) return static_cast<CModuleEntry*>(node);
  return nullptr;
}

std::string CModuleEntry::sFormatDate(const char* pattern) const {
  if (msYear.empty() || msMonth.empty() || msDay.empty()) return {};
  const std::string* parts[] = {&msYear, &msMonth, &msDay};
  std::string out;
  std::size_t next = 0;
  for (const char* c = pattern; *c != 0; ++c) {
    // The pattern is not run through printf: "%s.%s.%s" with 2004, 05 and 17 gives "2004.05.17",
    // and a fourth "%s" is copied as it stands.
    if (c[0] == '%' && c[1] == 's' && next < 3) {
      out += *parts[next++];
      ++c;
    } else {
      out += *c;
    }
  }
  return out.substr(0, 99);
}
