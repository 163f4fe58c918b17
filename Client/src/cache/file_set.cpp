// The file items and file sets built from the server's reference lists.
#include "quillon/cache/file_set.h"

#include "rpcmain/wire.h"

namespace {
std::wstring sText(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

void AddItems(const SFileRefList* list, FileItems& items) {
  if (!list) return;
  for (std::int32_t i = 0; i < list->miCount; ++i) items.push_back(std::make_unique<SFileItem>(list->pItems()[i]));
}
}  // namespace

SFileItem::SFileItem(const SFileRef& ref)
    : msServerPath(sText(ref.mpwServerPath)),
      msName(sText(ref.mpwName)),
      miSize(ref.miSize),
      miFileId(ref.miFileId),
      miNumber(ref.miNumber),
      miLanguage(ref.miLanguage) {}

SFileItem::~SFileItem() = default;

// Members are destroyed in reverse order: a half-built set frees what it made.
SFileSet::SFileSet(const SFileRefList* documents, const SFileRefList* graphics, const SIdIntListList* idLists) {
  AddItems(documents, mvDocuments);
  AddItems(graphics, mvGraphics);
  if (!idLists) return;
  for (std::int32_t i = 0; i < idLists->miCount; ++i) {
    const SIntList* ids = idLists->pItems()[i].mpIds;
    std::vector<std::int32_t>& target = mvGraphicIds.emplace_back();
    if (ids) target.assign(ids->pItems(), ids->pItems() + ids->miCount);
  }
}

SFileSet::~SFileSet() = default;
