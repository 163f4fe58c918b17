// The parts of a document: pages and frames, tables, markers, elements,
// variable formats and master pages, their texts, and the format import.
#include <algorithm>

#include "fdk/host_api.h"
#include "fdk/host_control.h"
#include "host/host_state.h"

namespace {

// Appends an object to the chain that starts at `owner`'s `first`.
void AppendToChain(FdkObj owner, int first, int next, FdkObj object) {
  // No tail is stored: the chain is walked from the first link on each append. The owner changes
  // only for the first member; after that the previous last member gets the link.
  std::vector<FdkObj> chain = vFdkChain(uFdkGetId(owner, first), next);
  if (chain.empty())
    FdkSetId(owner, first, object);
  else
    FdkSetId(chain.back(), next, object);
}

bool oIsDocument(FdkObj object) { return iFdkObjectType(object) == kFdkTypeDocument; }

// An item is taken when its kind shares at least one bit with the mask, and the items keep their
// order.
void AppendItems(const SFdkObject& object, int mask, std::vector<SFdkTextItem>& items) {
  for (const SFdkTextItem& item : object.vItems)
    if ((item.iKind & mask) != 0) items.push_back(item);
}

// Depth first: an element's own items come before those of its children, and each child's subtree
// is finished before the next sibling starts. The depth limit ends the recursion should child
// links ever form a loop.
void AppendElementText(FdkObj element, int mask, std::vector<SFdkTextItem>& items, int depth) {
  const SFdkObject* p = pFdkObject(element);
  if (p == nullptr || depth > 1000) return;
  AppendItems(*p, mask, items);
  for (FdkObj child : vFdkChain(uFdkGetId(element, kFdkPropFirstChild), kFdkPropNextSibling))
    AppendElementText(child, mask, items, depth + 1);
}

// A copy of a template's named object of a type, replacing the document's.
void TakeNamedObjects(FdkObj document, FdkObj from, int type) {
  // Only objects listed as direct children of the template are considered, and only those of the
  // requested type.
  for (FdkObj source : pFdkObject(from)->vChildren) {
    if (iFdkObjectType(source) != type) continue;
    const std::string name = pFdkObject(source)->sName;
    // An existing object is reused, so its handle stays the same for whatever refers to it. Its
    // strings and integers are replaced as a whole, not merged; its references and string lists
    // are not touched.
    FdkObj target = uFdkGetNamedObject(document, type, name);
    if (target == 0) target = uFdkNewNamedObjectIn(document, type, name);
    pFdkObject(target)->mStrings = pFdkObject(source)->mStrings;
    pFdkObject(target)->mInts = pFdkObject(source)->mInts;
  }
}

}  // namespace

// Reading the error does not reset it, and a successful iFdkAddRows leaves it alone too. Clear it
// before a call whose outcome is to be tested.
int iFdkLastError() { return rHostState().iLastError; }
void FdkClearLastError() { rHostState().iLastError = kFdkErrNone; }

std::string sFdkErrorName(int error) {
  switch (error) {
    case kFdkErrNone: return "no error";
    case kFdkErrBadObject: return "bad object";
    case kFdkErrBadFile: return "the file could not be written";
    default: return "error " + std::to_string(error);
  }
}

// The page gets its page frame at once, because uFdkAppendTextFrame hangs its frames on it and
// returns 0 without one.
FdkObj uFdkAppendBodyPage(FdkObj document) {
  if (!oIsDocument(document)) return 0;
  FdkObj page = uFdkNewObject(kFdkTypeBodyPage, {});
  FdkSetId(page, kFdkPropPageFrame, uFdkNewObject(kFdkTypePageFrame, {}));
  AppendToChain(document, kFdkPropFirstBodyPage, kFdkPropNextPage, page);
  // Only the first page becomes the layout page by default; later appends leave the choice alone.
  if (uFdkGetId(document, kFdkPropLayoutPage) == 0) FdkSetId(document, kFdkPropLayoutPage, page);
  return page;
}

// The items are copied into a new frame at the end of the page frame's graphics chain.
FdkObj uFdkAppendTextFrame(FdkObj page, const std::vector<SFdkTextItem>& items) {
  FdkObj frame = uFdkGetId(page, kFdkPropPageFrame);
  if (frame == 0) return 0;
  FdkObj text = uFdkNewObject(kFdkTypeTextFrame, {});
  pFdkObject(text)->vItems = items;
  AppendToChain(frame, kFdkPropFirstGraphic, kFdkPropNextGraphic, text);
  return text;
}

// The name is kept both as the object's name and as a property; the format import compares the
// property. Master and body pages share the next-page link and stay apart only through their
// separate first links.
FdkObj uFdkAppendMasterPage(FdkObj document, const std::string& name) {
  if (!oIsDocument(document)) return 0;
  FdkObj page = uFdkNewObject(kFdkTypeMasterPage, name);
  FdkSetString(page, kFdkPropName, name);
  AppendToChain(document, kFdkPropFirstMasterPage, kFdkPropNextPage, page);
  return page;
}

// Rows and cells are linked in creation order. Two rows of three columns make nine objects: the
// table, two rows and six cells. Zero or negative counts skip the loops, leaving an empty table or
// empty rows.
FdkObj uFdkAppendTable(FdkObj document, int rows, int columns) {
  if (!oIsDocument(document)) return 0;
  FdkObj table = uFdkNewObject(kFdkTypeTable, {});
  for (int r = 0; r < rows; ++r) {
    FdkObj row = uFdkNewObject(kFdkTypeRow, {});
    for (int c = 0; c < columns; ++c)
      AppendToChain(row, kFdkPropFirstCell, kFdkPropNextCell, uFdkNewObject(kFdkTypeCell, {}));
    AppendToChain(table, kFdkPropFirstRow, kFdkPropNextRow, row);
  }
  AppendToChain(document, kFdkPropFirstTable, kFdkPropNextTable, table);
  return table;
}

// The element is stored as a plain reference without a check of its type.
FdkObj uFdkAppendMarker(FdkObj document, FdkObj element, const std::string& type, const std::string& text) {
  if (!oIsDocument(document)) return 0;
  FdkObj marker = uFdkNewObject(kFdkTypeMarker, {});
  FdkSetId(marker, kFdkPropMarkerElement, element);
  FdkSetString(marker, kFdkPropMarkerType, type);
  FdkSetString(marker, kFdkPropMarkerText, text);
  AppendToChain(document, kFdkPropFirstMarker, kFdkPropNextMarker, marker);
  return marker;
}

void FdkAppendObjectText(FdkObj object, const SFdkTextItem& item) {
  if (SFdkObject* p = pFdkObject(object); p != nullptr && object != 0) p->vItems.push_back(item);
}

// For an element the text of its whole subtree is gathered; any other object gives only its own
// items. An unknown handle gives an empty list.
std::vector<SFdkTextItem> vFdkGetText(FdkObj object, int mask) {
  std::vector<SFdkTextItem> items;
  if (iFdkObjectType(object) == kFdkTypeElement)
    AppendElementText(object, mask, items, 0);
  else if (const SFdkObject* p = pFdkObject(object); p != nullptr && object != 0)
    AppendItems(*p, mask, items);
  return items;
}

// Only insertion below the row is accepted. A refused call reports the same error as its result
// and as the last error, and changes nothing. A count of 0 is valid and adds nothing.
int iFdkAddRows(FdkObj document, FdkObj row, int position, int count) {
  if (!oIsDocument(document) || iFdkObjectType(row) != kFdkTypeRow || position != kFdkRowsBelow || count < 0) {
    rHostState().iLastError = kFdkErrBadObject;
    return kFdkErrBadObject;
  }
  // The new rows get as many empty cells as the given row has.
  const int columns = static_cast<int>(vFdkChain(uFdkGetId(row, kFdkPropFirstCell), kFdkPropNextCell).size());
  for (int i = 0; i < count; ++i) {
    FdkObj added = uFdkNewObject(kFdkTypeRow, {});
    for (int c = 0; c < columns; ++c)
      AppendToChain(added, kFdkPropFirstCell, kFdkPropNextCell, uFdkNewObject(kFdkTypeCell, {}));
    // The new row must take over the old successor before the given row is relinked; the other way
    // round, the rest of the table would be lost. With A before B and a count of 2, the chain
    // becomes A, N1, B and then A, N2, N1, B.
    FdkSetId(added, kFdkPropNextRow, uFdkGetId(row, kFdkPropNextRow));
    FdkSetId(row, kFdkPropNextRow, added);
  }
  return 0;
}

// Offset 0 puts the text in front of the object's items and any other offset puts it behind them.
// Existing items are not split.
void FdkAddText(FdkObj document, FdkObj object, int offset, const std::string& text) {
  SFdkObject* p = pFdkObject(object);
  if (!oIsDocument(document) || p == nullptr || object == 0) return;
  const SFdkTextItem item{kFdkTextString, text};
  if (offset == 0)
    p->vItems.insert(p->vItems.begin(), item);
  else
    p->vItems.push_back(item);
}

FdkObj uFdkNewElement(FdkObj document, FdkObj definition, FdkObj parent, FdkObj beforeChild) {
  if (!oIsDocument(document) || iFdkObjectType(definition) != kFdkTypeElementDefinition) return 0;
  FdkObj element = uFdkNewObject(kFdkTypeElement, {});
  FdkSetId(element, kFdkPropElementDefinition, definition);
  // Without a parent the element becomes the root of the document's main flow, and beforeChild is
  // ignored.
  if (parent == 0) {
    FdkSetId(uFdkGetId(document, kFdkPropMainFlow), kFdkPropRootElement, element);
    return element;
  }
  FdkSetId(element, kFdkPropParentElement, parent);
  std::vector<FdkObj> children = vFdkChain(uFdkGetId(parent, kFdkPropFirstChild), kFdkPropNextSibling);
  // A beforeChild that is not among the parent's children yields the end position, so the element
  // is then appended, just as for 0.
  auto at = std::find(children.begin(), children.end(), beforeChild);
  children.insert(beforeChild == 0 ? children.end() : at, element);
  // All links are rewritten from the list, since an insertion at the front also changes the
  // parent's first child. Inserting N before B in A, B links A to N, N to B, and B to 0.
  FdkSetId(parent, kFdkPropFirstChild, children.front());
  for (std::size_t i = 0; i < children.size(); ++i)
    FdkSetId(children[i], kFdkPropNextSibling, i + 1 < children.size() ? children[i + 1] : 0);
  return element;
}

// An empty result can mean a wrong object as well as an element without attributes.
std::vector<SFdkAttribute> vFdkGetAttributes(FdkObj document, FdkObj element) {
  const SFdkObject* p = pFdkObject(element);
  if (!oIsDocument(document) || p == nullptr || p->iType != kFdkTypeElement) return {};
  return p->vAttributes;
}

// The given list replaces the old one completely; attributes missing from it are gone.
void FdkSetAttributes(FdkObj document, FdkObj element, const std::vector<SFdkAttribute>& attributes) {
  SFdkObject* p = pFdkObject(element);
  if (oIsDocument(document) && p != nullptr && p->iType == kFdkTypeElement) p->vAttributes = attributes;
}

void FdkUpdateVariables(FdkObj document) {
  if (oIsDocument(document)) FdkRecordCall("update-variables " + sFdkGetString(document, kFdkPropFileName));
}

void FdkApplyPageLayout(FdkObj document, FdkObj page, FdkObj masterPage) {
  if (!oIsDocument(document) || iFdkObjectType(masterPage) != kFdkTypeMasterPage) return;
  // Only a body page receives the master page, but the call is recorded for other pages too.
  if (iFdkObjectType(page) == kFdkTypeBodyPage) FdkSetId(page, kFdkPropMasterPage, masterPage);
  FdkRecordCall("page-layout " + sFdkGetString(document, kFdkPropFileName) + " " +
                sFdkGetString(masterPage, kFdkPropName));
}

// Holds for one import only: the next FdkSimpleImportFormats reports the error and resets it.
void FdkScriptImportFailure(int error) { rHostState().iImportFailure = error; }

void FdkSimpleImportFormats(FdkObj document, FdkObj fromDocument, int flags) {
  SFdkHostState& state = rHostState();
  // A scripted failure takes precedence over the check of the two documents, and it is used up
  // even when those are wrong as well.
  if (!oIsDocument(document) || !oIsDocument(fromDocument) || state.iImportFailure != 0) {
    state.iLastError = state.iImportFailure != 0 ? state.iImportFailure : kFdkErrBadObject;
    state.iImportFailure = 0;
    return;
  }
  FdkRecordCall("import-formats " + sFdkGetString(document, kFdkPropFileName) + " " +
                sFdkGetString(fromDocument, kFdkPropFileName) + " " + std::to_string(flags));
  TakeNamedObjects(document, fromDocument, kFdkTypeParagraphFormat);
  TakeNamedObjects(document, fromDocument, kFdkTypeVariableFormat);
  // Master pages are matched by name. One the document already has is left as it is, unlike the
  // formats, which are overwritten. A missing one is added with its name alone.
  const std::vector<FdkObj> own = vFdkChain(uFdkGetId(document, kFdkPropFirstMasterPage), kFdkPropNextPage);
  for (FdkObj master : vFdkChain(uFdkGetId(fromDocument, kFdkPropFirstMasterPage), kFdkPropNextPage)) {
    const std::string name = sFdkGetString(master, kFdkPropName);
    const bool present = std::any_of(own.begin(), own.end(),
                                     [&](FdkObj page) { return sFdkGetString(page, kFdkPropName) == name; });
    if (!present) uFdkAppendMasterPage(document, name);
  }
}
