/*
 * Turns the XML of a table into a tree of owned objects. The constructors work top down: a group
 * reads its specifications and then its head, body and foot, a block its rows, a row its entries,
 * and each parent links itself into a child once that child is built. The table constructor reads
 * only the title and its own attributes; groups and graphics are added afterwards through
 * pAddTGroup and pAddTabGraphic. The module fills the specification lists and the maps from name
 * to index, which uGetColNum and uGetSpanNum query until ReleaseTexts empties them.
 */
#include "tags/tag_table.h"

#include <climits>

#include "database/database.h"
#include "library/message_ids.h"
#include "tags/tag_module.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "tags/tag_figure.h"
#include "xml/node.h"

namespace pressel_tag_table {
// The limit is inclusive: a block of 10000 rows is kept, one of 10001 loses all its rows.
constexpr std::size_t kMaxRows = 10000;
// The names of the five format attributes, in their order.
constexpr unsigned kFormatNames[] = {200, 199, 198, 197, 195};  // rowsep colsep charoff char align

const std::wstring& rsName(const ITagModule* module, unsigned id) {
  return CTag::rsGet(CTag::eName(id), module->pGetFileHead());
}
std::wstring sAttr(const ITagModule* module, const CXmlNode& node, unsigned id) {
  return node.sGetAttribute(rsName(module, id));
}
std::wstring sCorrected(const ITagModule* module, const CXmlNode& node, unsigned id) {
  std::wstring text = sAttr(module, node, id);
  CorrectTextForDB(text);
  return text;
}
// Reads the first count names of kFormatNames, so a position means the same attribute in every
// list: 1 gives rowsep, 2 adds colsep, 5 gives all. A count above 5 would read past the array.
std::vector<std::wstring> vFormat(const ITagModule* module, const CXmlNode& node, std::size_t count) {
  std::vector<std::wstring> format;
  format.reserve(count);
  for (std::size_t i = 0; i < count; ++i) format.push_back(sAttr(module, node, kFormatNames[i]));
  return format;
}
// The element children of the given name, in document order.
std::vector<CXmlNode> vChildren(const CXmlNode& node, const std::wstring& name) {
  std::vector<CXmlNode> children;
  // Only direct children are visited, so an element of the same name nested deeper is not taken
  // for a row or entry of this node.
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && child.sBaseName() == name) children.push_back(child);
  return children;
}
// Returns an empty node if there is no match, which callers can test like a bool. Later children
// of the same name are ignored.
CXmlNode FirstChild(const CXmlNode& node, const std::wstring& name) {
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && child.sBaseName() == name) return child;
  return CXmlNode();
}
// Swapping with a temporary gives the memory back, whereas clear() may keep the capacity.
void Release(std::wstring& text) { std::wstring().swap(text); }
void Release(std::vector<std::wstring>& list) { std::vector<std::wstring>().swap(list); }
}  // namespace pressel_tag_table

// Reading stops at the first character that is no digit: "12pt" gives 12, "-3" and "" give 0.
int iTagLeadingNumber(const std::wstring& text) {
  long long value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
    // Tested after each digit, so value cannot overflow however long the text is: 4000000000
    // passes the limit at its tenth digit and returns INT_MAX.
    if (value >= INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

CTagColSpec::CTagColSpec(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using namespace pressel_tag_table;
  msColName = sCorrected(module, node, 205);
  msColWidth = sCorrected(module, node, 206);
  mvsFormat = vFormat(module, node, 5);
}

// The five empty texts keep the format list as long as that of a specification read from a node,
// so the same indexes are valid.
CTagColSpec::CTagColSpec(ITagModule* module)
    : CTagElement(module, pressel_tag_table::rsName(module, 204)), mvsFormat(5) {}

CTagSpanSpec::CTagSpanSpec(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using namespace pressel_tag_table;
  msSpanName = sCorrected(module, node, 208);
  msNameSt = sCorrected(module, node, 209);
  msNameEnd = sCorrected(module, node, 210);
  mvsFormat = vFormat(module, node, 5);
}

CTagTRowEntry::CTagTRowEntry(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using namespace pressel_tag_table;
  msColName = sCorrected(module, node, 216);
  msSpanName = sCorrected(module, node, 217);
  msNameSt = sCorrected(module, node, 218);
  msNameEnd = sCorrected(module, node, 219);
  miMoreRows = iTagLeadingNumber(sAttr(module, node, 220));
  mvsFormat = vFormat(module, node, 5);
  msVAlign = sCorrected(module, node, 196);
  // Judged by the text alone, so an entry whose child elements hold no text counts as empty too.
  moEmpty = node.sText().empty();
}

CTagTRow::CTagTRow(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using namespace pressel_tag_table;
  mvsFormat = vFormat(module, node, 1);
  for (const CXmlNode& entry : vChildren(node, rsName(module, 215))) {
    mvpEntries.push_back(std::make_unique<CTagTRowEntry>(module, entry));
    // The parent is known only after the entry's constructor has run, so that constructor cannot
    // rely on it. The link is a plain pointer to this row, which owns the entry.
    mvpEntries.back()->SetParent(this);
  }
}

CTagTBlock::CTagTBlock(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using namespace pressel_tag_table;
  msVAlign = sCorrected(module, node, 196);
  const std::vector<CXmlNode> rows = vChildren(node, rsName(module, 214));
  if (rows.size() > kMaxRows) {
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kTableDataModuleContainsMore, std::to_wstring(kMaxRows), std::to_wstring(rows.size()));
    // The block itself stays usable, with msVAlign set and no rows. An empty mvpRows therefore
    // does not prove that the document has none.
    return;
  }
  mvpRows.reserve(rows.size());
  for (const CXmlNode& row : rows) {
    mvpRows.push_back(std::make_unique<CTagTRow>(module, row));
    mvpRows.back()->SetParent(this);
  }
}

// The base constructor has read the rows before the specifications are added; the label serves
// only these two calls.
CTagTHead::CTagTHead(ITagModule* module, const CXmlNode& node, const std::wstring& label) : CTagTBlock(module, node) {
  module->AddColSpecs(this, node, mvpColSpecs, mmColNums, label);
  module->AddSpanSpecs(this, node, mvpSpanSpecs, mmSpanNums, label);
}

// A body reads no specifications, so the label goes unused.
CTagTBody::CTagTBody(ITagModule* module, const CXmlNode& node, const std::wstring&) : CTagTBlock(module, node) {}

CTagTFoot::CTagTFoot(ITagModule* module, const CXmlNode& node, const std::wstring& label) : CTagTBlock(module, node) {
  module->AddColSpecs(this, node, mvpColSpecs, mmColNums, label);
  module->AddSpanSpecs(this, node, mvpSpanSpecs, mmSpanNums, label);
}

CTagTGroup::CTagTGroup(ITagModule* module, const CXmlNode& node, const std::wstring& label) : CTagElement(module, node) {
  using namespace pressel_tag_table;
  miCols = iTagLeadingNumber(sAttr(module, node, 203));
  mvsFormat = vFormat(module, node, 5);
  module->AddColSpecs(this, node, mvpColSpecs, mmColNums, label);
  module->AddSpanSpecs(this, node, mvpSpanSpecs, mmSpanNums, label);
  // The blocks are stored as head, body, foot even if the document orders them differently. Absent
  // ones leave no gap: without a head the body is at index 0, so tell blocks apart by eGetType and
  // not by position.
  if (const CXmlNode head = FirstChild(node, rsName(module, 211))) {
    mvpBlocks.push_back(std::make_unique<CTagTHead>(module, head, label));
    mvpBlocks.back()->SetParent(this);
  }
  if (const CXmlNode body = FirstChild(node, rsName(module, 212))) {
    mvpBlocks.push_back(std::make_unique<CTagTBody>(module, body, label));
    mvpBlocks.back()->SetParent(this);
  }
  if (const CXmlNode foot = FirstChild(node, rsName(module, 213))) {
    mvpBlocks.push_back(std::make_unique<CTagTFoot>(module, foot, label));
    mvpBlocks.back()->SetParent(this);
  }
}

// Index 0 is a valid result, so callers must compare with 0xFFFFFFFF and not test for zero.
DWORD CTagTGroup::uGetColNum(const std::wstring& name) const {
  const auto found = mmColNums.find(name);
  return found == mmColNums.end() ? 0xFFFFFFFFu : found->second;
}

DWORD CTagTGroup::uGetSpanNum(const std::wstring& name) const {
  const auto found = mmSpanNums.find(name);
  return found == mmSpanNums.end() ? 0xFFFFFFFFu : found->second;
}

CTagTable::CTagTable(ITagModule* module, const CXmlNode& node, DWORD number) : CTagElement(module, node), muNum(number) {
  using namespace pressel_tag_table;
  // The title object is created even if the table has no title element; it then gets an empty
  // node.
  mpTitle = std::make_unique<CTagXMLText>(module, module->pGetFileHead(), FirstChild(node, rsName(module, 4)));
  mvsFormat = vFormat(module, node, 2);
  // Only the exact text "1" sets the flag; a missing attribute or another value leaves it false.
  moTocEntry = sAttr(module, node, 201) == L"1";
}

// Defined here because the header only declares CTagGraphBase, and deleting the graphics needs the
// complete type.
CTagTable::~CTagTable() = default;

// The table owns the new group; the returned pointer is for filling or checking it and must not be
// deleted.
CTagTGroup* CTagTable::pAddTGroup(ITagModule* module, const CXmlNode& node, const std::wstring& label) {
  mvpTGroups.push_back(std::make_unique<CTagTGroup>(module, node, label));
  mvpTGroups.back()->SetParent(this);
  return mvpTGroups.back().get();
}

CTagGraphBase* CTagTable::pAddTabGraphic(ITagModule* module, const CXmlNode& node) {
  mvpGraphics.push_back(std::make_unique<CTagGraphBase>(module, node));
  mvpGraphics.back()->SetParent(this);
  return mvpGraphics.back().get();
}

// To be called once names and formats are no longer needed: afterwards uGetColNum and uGetSpanNum
// of the groups return 0xFFFFFFFF for every name. The title, the numbers such as miCols and
// miMoreRows, and moEmpty keep their values.
void CTagTable::ReleaseTexts() {
  using pressel_tag_table::Release;
  for (const auto& group : mvpTGroups) {
    for (const auto& block : group->mvpBlocks) {
      for (const auto& row : block->mvpRows) {
        for (const auto& entry : row->mvpEntries) {
          Release(entry->msColName);
          Release(entry->msSpanName);
          Release(entry->msNameSt);
          Release(entry->msNameEnd);
          Release(entry->msVAlign);
          Release(entry->mvsFormat);
        }
        Release(row->mvsFormat);
      }
      Release(block->msVAlign);
    }
    for (const auto& spec : group->mvpColSpecs) {
      Release(spec->msColName);
      Release(spec->msColWidth);
      Release(spec->mvsFormat);
    }
    std::map<std::wstring, DWORD>().swap(group->mmColNums);
    for (const auto& spec : group->mvpSpanSpecs) {
      Release(spec->msSpanName);
      Release(spec->msNameSt);
      Release(spec->msNameEnd);
      Release(spec->mvsFormat);
    }
    std::map<std::wstring, DWORD>().swap(group->mmSpanNums);
    Release(group->mvsFormat);
  }
  Release(mvsFormat);
}
