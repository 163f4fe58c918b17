// The document outline: items nested by level, each pointing at the top of
// a page, written before the catalog that names their root.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "fundel/paths.h"
#include "fundel/text_tests.h"

namespace {
// A literal string when every unit is ASCII, else UTF-16BE with its byte
// order mark in hexadecimal.
std::string sOutlineTitle(const std::wstring& title) {
  // One unit below 0x20 or above 0x7E is enough to send the whole title down the hexadecimal path,
  // so control characters never reach the literal string.
  bool ascii = true;
  for (wchar_t c : title) ascii = ascii && c >= 0x20 && c < 0x7F;
  if (ascii) return "(" + CPDFObjBaseStream::sReplSpecChar(std::string(title.begin(), title.end())) + ")";
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "<FEFF";
  for (wchar_t c : title) {
    // Each unit gives exactly four digits, highest first, through the shifts 12, 8, 4 and 0:
    // U+00C4 becomes 00C4, and a title of that one character becomes <FEFF00C4>.
    const auto unit = static_cast<std::uint32_t>(c) & 0xFFFFu;
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 15u];
  }
  return out + ">";
}

// The entries with the first pages of their sources; an entry without one
// takes the next entry's page, the last ones the page before them.
std::vector<SOutlineItem> vResolve(const std::vector<SOutlineEntry>& entries,
                                   const std::map<std::string, const CPDFObjPage*, CLessIgnoreCaseA>& pages) {
  std::vector<SOutlineItem> items;
  for (const SOutlineEntry& entry : entries) {
    std::string name;
    SplitPath(entry.sFile, nullptr, &name);
    // An entry whose path yields no name is not looked up. It stays without a page here, like one
    // whose name is unknown, and the two passes below fill it.
    const auto found = name.empty() ? pages.end() : pages.find(name);
    items.push_back({entry.uLevel, sOutlineTitle(entry.sTitle), found != pages.end() ? found->second : nullptr});
  }
  // Walking backwards hands each page to the gaps before it: the pages -, P2, -, P5, - become P2,
  // P2, P5, P5, -.
  const CPDFObjPage* next = nullptr;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->pCPage == nullptr) it->pCPage = next;
    next = it->pCPage;
  }
  // Only gaps at the end are left now, and the forward walk closes them with P5 in that example.
  // If no entry had a page, all items stay null, so the first item tells for the whole list.
  const CPDFObjPage* before = nullptr;
  for (SOutlineItem& item : items) {
    if (item.pCPage == nullptr) item.pCPage = before;
    before = item.pCPage;
  }
  return items;
}
}  // namespace

std::vector<SOutlineItem> CPDFMain::vResolveOutline() const {
  std::map<std::string, const CPDFObjPage*, CLessIgnoreCaseA> firstPages;
  for (const CPDFSource* source : mvSources) {
    std::string name;
    SplitPath(source->rsGetFile(), nullptr, &name);
    // emplace keeps what is already there, so of several sources with the same name the first one
    // that has a page wins.
    if (source->pCGetFirstPage() != nullptr) firstPages.emplace(name, source->pCGetFirstPage());
  }
  return vResolve(mvOutline, firstPages);
}

// Items come from the outline entries if there are any, else from the pages that carry a contents
// title, all at level 0. The root is appended after the items, so it is the last element of
// objects; with nothing to show, objects is left as it was.
void CPDFMain::PrintOutline(std::vector<std::unique_ptr<CPDFObj>>& objects) {
  std::vector<SOutlineItem> items;
  if (!mvOutline.empty()) {
    // A result prepared ahead is moved out and then reset, so it serves one call only.
    items = mpOutlineAhead ? std::move(*mpOutlineAhead) : vResolveOutline();
    mpOutlineAhead.reset();
  } else {
    for (const CPDFObjPage* page : mvPages)
      if (page->oHasTocTitle()) items.push_back({0, "(" + CPDFObjBaseStream::sReplSpecChar(page->rsGetTocTitle()) + ")", page});
  }
  // Every item's page is dereferenced further down; testing the first suffices for resolved
  // entries because vResolve fills either all of them or none.
  if (items.empty() || items.front().pCPage == nullptr) return;

  // The tree: each item's parent is the nearest item before it of a lower
  // level (none: the root).
  const std::size_t count = items.size();
  // The largest index doubles as "no such item" in all the link arrays and as "the root" in
  // parent.
  constexpr std::size_t kRoot = static_cast<std::size_t>(-1);
  std::vector<std::size_t> parent(count, kRoot), previous(count, kRoot), next(count, kRoot), first(count, kRoot),
      last(count, kRoot), descendants(count, 0);
  std::size_t rootFirst = kRoot, rootLast = kRoot;
  // The chain of items that can still take children, as indices whose levels rise strictly from
  // bottom to top.
  std::vector<std::size_t> open;
  // Levels 0, 2, 1, 0 show the rule: item 1 goes under item 0; item 2 closes item 1 and becomes
  // its sibling under item 0; item 3 closes everything and goes under the root. A skipped level
  // needs no filler item.
  for (std::size_t k = 0; k < count; ++k) {
    while (!open.empty() && items[open.back()].uLevel >= items[k].uLevel) open.pop_back();
    parent[k] = open.empty() ? kRoot : open.back();
    std::size_t& siblingsFirst = parent[k] == kRoot ? rootFirst : first[parent[k]];
    std::size_t& siblingsLast = parent[k] == kRoot ? rootLast : last[parent[k]];
    if (siblingsFirst == kRoot) siblingsFirst = k;
    if (siblingsLast != kRoot) {
      previous[k] = siblingsLast;
      next[siblingsLast] = k;
    }
    siblingsLast = k;
    // After the closing above, open holds just the ancestors of k, so each of them counts
    // descendants of any depth and not merely its children.
    for (std::size_t up : open) ++descendants[up];
    open.push_back(k);
  }

  std::vector<std::uint64_t> numbers;
  // All numbers are drawn before the first item is written, because /Next, /First, /Last and the
  // root's number point forward.
  for (std::size_t k = 0; k < count; ++k) numbers.push_back(uGetNextObjNum());
  const std::uint64_t root = uGetNextObjNum();
  auto ref = [&numbers](std::size_t k) { return std::to_string(numbers[k]) + " 0 R "; };
  for (std::size_t k = 0; k < count; ++k) {
    const CPDFObjPage* page = items[k].pCPage;
    // PDF measures upwards from the bottom of the page, so the height is the top edge. A page
    // without a size of its own uses the document's.
    const DWORD top = page->pSGetPageSize() ? page->pSGetPageSize()->uHeight : mSPageSize.uHeight;
    std::string item = "<</Parent " + (parent[k] == kRoot ? std::to_string(root) + " 0 R " : ref(parent[k]));
    if (previous[k] != kRoot) item += "/Prev " + ref(previous[k]);
    if (next[k] != kRoot) item += "/Next " + ref(next[k]);
    // A positive /Count makes a viewer show the item expanded; an item without children gets none
    // of the three keys.
    if (first[k] != kRoot)
      item += "/First " + ref(first[k]) + "/Last " + ref(last[k]) + "/Count " + std::to_string(descendants[k]) + " ";
    // The closing 0 of /XYZ leaves the viewer's zoom unchanged.
    item += "/Dest [" + page->sGetFrameObjNum() + " 0 R /XYZ 0 " + std::to_string(top) + " 0] /Title " +
            items[k].sTitle + ">>\r\n";
    objects.push_back(std::make_unique<CPDFObj>(numbers[k]));
    objects.back()->AddStreamTxt(item);
    objects.back()->Print(*this, pGetWriteFile(), muBytePos);
    CheckWrite();
  }
  objects.push_back(std::make_unique<CPDFObj>(root));
  // Since every item is expanded, the root counts all of them. The list is not empty here, so
  // rootFirst and rootLast are real indices.
  objects.back()->AddStreamTxt("<</Count " + std::to_string(count) + " /First " + std::to_string(numbers[rootFirst]) +
                               " 0 R /Last " + std::to_string(numbers[rootLast]) + " 0 R>>\r\n");
  objects.back()->Print(*this, pGetWriteFile(), muBytePos);
  CheckWrite();
}
