// The export, comparison and link commands on marked rows.
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/operations/compare_versions.h"
#include "quillon/operations/doc_export.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/list/commands/zeran_link.h"
#include "quillon/tools/link_server.h"

bool CDocumListCmd::oCollectExportRefs(std::int32_t mode, SFileRefList*& docRefs, SFileRefList*& graphicRefs,
                                       SIdIntListList*& idNames, std::set<std::int32_t>* docIDs,
                                       std::set<std::int32_t>* graphicIDs) {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return false;
  return ::oCollectExportRefs(rows, oIsDocuments(), mode, docRefs, graphicRefs, idNames, docIDs, graphicIDs);
}

void CDocumListCmd::Export() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  SDocExport request(SDocExport::kPurposeFolders);
  if (!request.oCollect(rows, oIsDocuments())) return;
  request.FillFileNames();
  if (request.oAskFolders()) request.Start(false);
}

void CDocumListCmd::ExportToFolder(const std::wstring& folder, std::vector<std::wstring>& paths) {
  paths.clear();
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  oExportToFolder(rows, oIsDocuments(), folder, paths);
}

void CDocumListCmd::CompareVersions() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr) return;
  mpList->oGetSelectedActions(rows);
  ::CompareVersions(rows, iListKind(), oIsDocuments(), rSession().miUserId);
}

void CDocumListCmd::CreateZeranLink() {
  CDocumAction row;
  if (mpList == nullptr || !mpList->oGetFirstSelectedAction(row)) return;
  // One notification icon serves the whole client.
  oCopyZeranLink(row, rOpenProject().msName, uZeranLinkPort(), nullptr);
}
