// Documents dragged from the document list onto the TOC: the drop text, its
// checks, and the entries made or attached.
#include "quillon/toc/toc_editor.h"

#include "fenestra/dragdrop.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/file_calls.h"

#include <charconv>
#include <set>

namespace quillon {

namespace {

// Succeeds only if the whole field is one decimal number that fits 32 bits; empty text, a trailing
// letter or an overflow gives false. For "12a" from_chars has already stored 12 when it stops at
// the letter, so callers must not use the value after false.
bool oReadInt(const std::wstring& field, std::int32_t& value) {
  std::string narrow;
  for (const wchar_t c : field) {
    // A plain cast would cut a wide character down: U+0131 would become 0x31, the digit 1.
    if (c > 0x7F) return false;
    narrow.push_back(static_cast<char>(c));
  }
  const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return result.ec == std::errc() && result.ptr == narrow.data() + narrow.size() && !narrow.empty();
}


const wchar_t* pcDocLanguageCode() {
  return iDocLanguage() >= 0 && iDocLanguage() < 7 ? gppcLangShortW[iDocLanguage()] : L"";
}

}  // namespace

// Splits at each bar and reads the fields in threes: a header, then number, name and language per
// document. "0|a|b|12|Manual|EN" gives six fields, header 0 and one document numbered 12. Empty
// text gives a single field and so stays invalid, as does a count that three does not divide.
STocDropText ReadDropFields(const std::wstring& text) {
  STocDropText drop;
  std::vector<std::wstring> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find(L'|', start);
    fields.push_back(text.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
  if (fields.size() < 3 || fields.size() % 3 != 0) return drop;
  drop.mbValid = true;
  std::int32_t header = -1;
  drop.mbDocList = oReadInt(fields[0], header) && header == 0;
  for (std::size_t i = 3; i + 2 < fields.size(); i += 3) {
    STocDropDocument document;
    if (!oReadInt(fields[i], document.miNumber)) document.miNumber = 0;
    document.msName = fields[i + 1];
    document.msLanguage = fields[i + 2];
    drop.mvDocuments.push_back(std::move(document));
  }
  return drop;
}

// Drops are read only with no label active, a TOC open and a right from 0 to 4; the unsigned cast
// makes negative rights fail too. The target must be the root, or an entry that is neither a list
// kind nor a sub-TOC reference.
STocDropText CTocEditor::oReadDropText(const STocNode* target, const std::wstring& text) const {
  if (rActiveLabel().miId != 0 || static_cast<std::uint32_t>(rUserRights().miToc) > 4 || target == nullptr ||
      miActiveToc == 0 || !mpRoot || (target != mpRoot.get() && (oIsListKind(uKind(target)) || target->mItem.miSubTocId != 0)))
    return {};
  return ReadDropFields(text);
}

DWORD CTocEditor::uDropEffect(const STocNode* target, const std::wstring& text) const {
  const STocDropText drop = oReadDropText(target, text);
  if (!drop.mbValid || !drop.mbDocList) return DROPEFFECT_NONE;
  return drop.mvDocuments.size() <= 1 ? DROPEFFECT_LINK : DROPEFFECT_COPY;
}

// File id 0 counts as not found, even when the call itself succeeds.
bool CTocEditor::oLookUpDocument(std::int32_t number) const {
  int fileId = 0;
  const SFileLangKey key{true, number, iDocLanguage()};
  return oRpcFindFileId(rSession(), key, rActiveLabel().miId, fileId) && fileId != 0;
}

bool CTocEditor::oDropDocuments(STocNode* target, const std::wstring& text) {
  const STocDropText drop = oReadDropText(target, text);
  if (!drop.mbValid || !drop.mbDocList || drop.mvDocuments.empty()) return false;
  const auto& documents = drop.mvDocuments;
  {
    // The same document marked in two languages arrives as two triples with one number. Unreadable
    // numbers were all read as 0, so two of those collide here as well.
    std::set<std::int32_t> seen;
    for (const STocDropDocument& document : documents)
      if (!seen.insert(document.miNumber).second) {
        oErrorMsg(quillon_msg::kCannotDragDocumentMultipleLanguages, document.msName);
        return false;
      }
  }
  bool acceptAll = false;
  for (const STocDropDocument& document : documents) {
    // The cheap tests come first, so the server is asked only when the language differs and the
    // user has not yet accepted all.
    if (acceptAll || document.msLanguage == pcDocLanguageCode() || oLookUpDocument(document.miNumber)) continue;
    const std::wstring question =
        sGetErrorTextW(eGetUserLanguage(), quillon_msg::kLanguageDocumentAssignedDoesNot, document.msLanguage, document.msName);
    if (documents.size() == 1) {
      if (iErrorOKCancel(quillon_msg::kLanguageDocumentAssignedDoesNot, document.msLanguage, document.msName) != IDOK) return false;
    } else {
      const int answer = mHost.iAskOKAllCancel(question);
      if (answer == 11) acceptAll = true;
      else if (answer != IDOK) return false;
    }
  }
  // A document may be attached once per TOC. Number 0 means no attachment and is left out.
  std::set<std::int32_t> attached;
  ForEachEntry(*mpRoot, [&](STocNode& node, int) {
    if (node.mItem.miDocNumber != 0) attached.insert(node.mItem.miDocNumber);
  });
  for (const STocDropDocument& document : documents)
    if (attached.count(document.miNumber)) {
      oErrorMsg(quillon_msg::kDocumentAlreadyAssignedTOC, document.msName);
      return false;
    }
  // All questions and refusals come before the lock, so a refused drop leaves the TOC unlocked. A
  // failed lock may have reloaded the tree and destroyed the target, so nothing may touch it after
  // this.
  if (!oLockToc(false)) return true;

  const std::uint32_t kind = uKind(target);
  const bool container = target == mpRoot.get() || kind == eTocEntryChapter || kind == eTocEntryAppendix ||
                         kind == eTocEntrySpareParts || kind == eTocEntryAddChapter;
  STocNode* last = nullptr;
  bool lastExists = false;
  // Returns the node that the next document goes behind, which keeps the dropped order. If the
  // second of three documents gets no id, the third follows the first.
  auto addEntry = [&](STocNode* parent, STocNode* after, std::uint32_t entryKind, const STocDropDocument& document) {
    const bool exists = oLookUpDocument(document.miNumber);
    STocNode* node =
        hInsertEntry(parent, 0, 0, entryKind, {}, document.miNumber, document.msName, exists, nullptr, after);
    if (node == nullptr) return after;  // a failed id skips this entry
    node->mItem.moAttachChanged = true;
    SetNodeImages(*node, false, 0.0);
    last = node, lastExists = exists;
    return node;
  };
  if (container) {
    const std::uint32_t entryKind = kind == eTocEntryAddChapter ? eTocEntryAddFile : eTocEntryDocument;
    STocNode* after = target == mpRoot.get() ? hGetAppendPosition(nullptr) : target->pLastChild();
    for (const STocDropDocument& document : documents) after = addEntry(target, after, entryKind, document);
    mFlags.moStructureChanged = true;
    target->mbExpanded = true;
  } else {
    // A target that is no container takes the first document itself and keeps its name. Dropping
    // 12, 15 and 18 attaches 12 here, then puts 15 after the target and 18 after 15.
    const STocDropDocument& first = documents.front();
    const std::wstring name = sEntryName(*target);
    STocItem& item = target->mItem;
    item.miDocNumber = first.miNumber;
    item.msDocName = first.msName;
    item.moAttachChanged = true;
    item.moDocExists = oLookUpDocument(first.miNumber);
    target->msLabel = name + gsArrow + first.msName;
    SetNodeImages(*target, false, 0.0);
    last = target, lastExists = item.moDocExists;
    const std::uint32_t entryKind = kind == eTocEntryAddFile ? eTocEntryAddFile : eTocEntryDocument;
    STocNode* after = target;
    for (std::size_t i = 1; i < documents.size(); ++i) after = addEntry(target->mpParent, after, entryKind, documents[i]);
    if (documents.size() > 1) mFlags.moStructureChanged = true;
  }
  // Recorded once, after all changes, so a single Undo takes back the whole drop.
  RecordUndoStep();
  SetFlag(eViewFlag::kTocRemoveAttachment, true);
  mbDroppedDocumentExists = lastExists;
  mpSelected = last;
  mHost.TreeChanged();
  return true;
}

}  // namespace quillon
