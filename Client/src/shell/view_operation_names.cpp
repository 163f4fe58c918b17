/*
 * Translates a view operation into a fixed text through a table that is indexed directly by the
 * enum value. A compile-time check compares the table with the enum, so the lookup needs no search
 * and only has to test the range. Adding, removing or moving an operation below kCount therefore
 * requires the same change in the table, or the build stops.
 */
#include <iterator>

#include "quillon/shell/view_operations.h"

namespace {

using O = eViewOperation;

struct SOperationName {
  eViewOperation meOperation;
  const char* mpcName;
};

// In the order of the enum.
constexpr SOperationName kNames[] = {
    {O::kNone, ""},
    {O::kCDlgTocAdmin, "CDlgTocAdmin"},
    {O::kCDlgTocPublish, "CDlgTocPublish"},
    {O::kImportTocWithIoPm, "ImportTocWithIoPm"},
    {O::kRefillLists, "RefillLists"},
    {O::kCDlgDtdAdmin, "CDlgDtdAdmin"},
    {O::kCDlgAppFeedback, "CDlgAppFeedback"},
    {O::kCDlgAttachType, "CDlgAttachType"},
    {O::kCDlgFileReactivate, "CDlgFileReactivate"},
    {O::kCDlgFindCheckouts, "CDlgFindCheckouts"},
    {O::kCDlgIPRFImport, "CDlgIPRFImport"},
    {O::kCDlgLabelAdmin, "CDlgLabelAdmin"},
    {O::kCDlgLabelView, "CDlgLabelView"},
    {O::kImportFiles, "ImportFiles"},
    {O::kStartImportExcel, "StartImportExcel"},
    {O::kStartImportFolders, "StartImportFolders"},
    {O::kImportNotes, "ImportNotes"},
    {O::kImportReviewNotes, "ImportReviewNotes"},
    {O::kImportWithDdn, "ImportWithDdn"},
    {O::kImportWithInfoObject, "ImportWithInfoObject"},
    {O::kImportWithPubModule, "ImportWithPubModule"},
    {O::kEndReview, "oEndReview"},
    {O::kOpenDocument, "OpenDocument"},
    {O::kCDlgOptions, "CDlgOptions"},
    {O::kCacheReleaseVanishedCheckouts, "CLocalCache::ReleaseVanishedCheckouts"},
    {O::kCacheClear, "CLocalCache::Clear"},
    {O::kCDlgProjAdmin, "CDlgProjAdmin"},
    {O::kCDlgGroupAdmin, "CDlgGroupAdmin"},
    {O::kCDlgServerAdmin, "CDlgServerAdmin"},
    {O::kCDlgUserAdmin, "CDlgUserAdmin"},
    {O::kDlgUserAdminEditUserProperties, "CDlgUserAdmin::EditUserProperties"},
    {O::kCDlgWfHistory, "CDlgWfHistory"},
    {O::kCDlgWfTodo, "CDlgWfTodo"},
    {O::kCDlgWfActOverview, "CDlgWfActOverview"},
    {O::kRefreshViews, "RefreshViews"},
};

// Row i must hold the operation whose value is i: row 0 holds kNone, so the row after it must have
// the value 1. Two swapped rows already make this false.
constexpr bool oInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (static_cast<std::size_t>(kNames[i].meOperation) != i) return false;
  // The size is compared as well, because a table that merely lacks its last rows would pass the
  // loop.
  return std::size(kNames) == static_cast<std::size_t>(O::kCount);
}
static_assert(oInEnumOrder(), "one name per operation, in the order of the enum");

}  // namespace

// A value beyond the table yields an empty string, never null. A negative value becomes a huge
// index through the cast and ends the same way.
const char* pcViewOperationName(eViewOperation operation) {
  const auto index = static_cast<std::size_t>(operation);
  return index < std::size(kNames) ? kNames[index].mpcName : "";
}
