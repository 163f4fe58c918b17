// The metadata and properties of the marked files.
#include <algorithm>
#include <set>

#include "fundel/date_formats.h"
#include "fundel/message_ids.h"
#include "fundel/numbers.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/dialogs/dlg_file_meta_values.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/dialogs/file_dialog_steps.h"
#include "quillon/operations/marked_metadata.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/export_calls.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/base/tool_texts.h"

namespace {

constexpr std::int32_t kLanguageFromRows = -2;
constexpr std::int32_t kHighestEditingLevel = 4;
constexpr DWORD kLongDate = 4;
constexpr std::uint32_t kLanguageBitsDocuments = list_update::kDocumentRefs | list_update::kVersions;
constexpr std::uint32_t kLanguageBitsGraphics = list_update::kGraphicRefs | list_update::kVersions;

std::int32_t iCommonLanguage(const std::vector<CDocum*>& rows) {
  const std::int32_t first = rows.front()->miLanguage;
  return std::all_of(rows.begin(), rows.end(), [first](const CDocum* row) { return row->miLanguage == first; }) ? first
                                                                                                              : -1;
}

std::wstring sExtension(const std::wstring& name) {
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

// The caption, "." and the extension all marked names share (none when they differ).
std::wstring sSeveralFilesText(const std::wstring& caption, const std::vector<CDocum*>& rows) {
  const std::wstring extension = sExtension(rows.front()->msFileName);
  const bool common = std::all_of(rows.begin(), rows.end(),
                                  [&](const CDocum* row) { return sExtension(row->msFileName) == extension; });
  return caption + L"." + (common ? extension : std::wstring());
}

std::wstring sCountText(std::size_t count, bool documents) {
  return sGetStr64W(count) + L" " + sToolText(documents ? quillon_msg::kDocuments : quillon_msg::kGraphics50651);
}

// The checked-out text of several rows; false when a name lookup failed.
bool oCheckedOutText(const std::vector<CDocum*>& rows, std::wstring& text) {
  std::set<std::int32_t> users;
  std::size_t checkedOut = 0;
  for (const CDocum* row : rows)
    if (row->miCheckedOut != 0) ++checkedOut, users.insert(row->miCheckOutUser);
  if (checkedOut == 0) {
    text = sToolText(fundel_msg::kNo);
    return true;
  }
  const bool all = checkedOut == rows.size();
  if (users.size() > 1) {
    text = sToolText(all ? quillon_msg::kDifferentUsers : quillon_msg::kPartlyDifferentUsers);
    return true;
  }
  std::wstring name;
  if (!oFetchUserName(*users.begin(), name)) return false;
  text = sToolText(rows.size() == 1 ? quillon_msg::kEmptyText : all ? quillon_msg::kAll : quillon_msg::kPartly) + L" " + name;
  return true;
}

// The views that show the stored values: the versions list's caption, the
// references of the same kind, and the main list of the kind (one row
// refreshed from the server, or the folder tree or list filled again).
void ShowStoredMetadata(bool documents, std::size_t stored) {
  IListPanes& panes = rGetListPanes();
  panes.ShowWaitCursor();
  if (CDocumListCtrl* versions = panes.pVersionsList()) versions->UpdateCaption();
  std::int32_t referencesKind = 0;
  bool referencesDocuments = false;
  if (panes.oReferences(referencesKind, referencesDocuments) && referencesDocuments == documents)
    panes.RefreshReferences(true);
  CDocumListCtrl* main = panes.pMainList(documents);
  if (main == nullptr) return;
  if (stored == 1) {
    CDocumAction action;
    if (main->oGetFirstSelectedAction(action) && action.oRefresh(true, true)) main->UpdateRow(action);
  } else if (CSplitterListCtrl* folders = main->oIsFolderList() ? pFrameFolders(documents) : nullptr) {
    folders->oFillFolderTree(false, true, false);
  } else {
    main->oFill(false, true);
  }
}

}  // namespace

void CDocumListCmd::Metadata() { EditMetadata(std::wstring(), kLanguageFromRows, mpList != nullptr ? mpList->pWidget() : nullptr); }

void CDocumListCmd::EditMetadata(const std::wstring& caption, std::int32_t language, QWidget* parent) {
  std::vector<CDocum*> rows;
  if (mpList == nullptr || !mpList->oGetSelected(rows) || rows.empty()) return;
  std::vector<int> ids;
  for (const CDocum* row : rows) ids.push_back(row->miFileID);
  const bool documents = oIsDocuments();
  const bool several = rows.size() > 1;
  if (language == kLanguageFromRows) language = iCommonLanguage(rows);
  std::wstring shownCaption = caption;
  if (caption.empty()) shownCaption = several ? sCountText(rows.size(), documents) : rows.front()->msFileName;
  // Fields and values are read, and the changes stored, in the project of
  // the first marked file, so the values land where their fields came from.
  SSessionContext session = rSession();
  session.miProjectId = rows.front()->miProjectID;
  SMarkedMetadata metadata;
  if (!oReadMarkedMetadata(session, documents, ids, metadata)) return;
  std::vector<std::wstring> values = metadata.mvShown;
  SMetaValuesRequest request;
  const int kind = iListKind();
  const SUserRights* rights = mpList->pGetUserRights(session.miProjectId);
  const std::int32_t level = rights == nullptr ? 6 : documents ? rights->miDocuments : rights->miGraphics;
  request.mbEditable = rActiveLabel().miId == 0 && (kind == 0 || kind == 1) && level <= kHighestEditingLevel;
  request.mbMoreFilesFollow = request.mbAllFilesOnly = several;
  request.mbDocument = documents;
  request.msFileName = several ? sSeveralFilesText(shownCaption, rows) : rows.front()->msFileName;
  request.miLanguage = language;
  request.mpFields = metadata.mpFields;
  request.mpValues = &values;
  request.mpDiffers = &metadata.mvDiffers;
  {
    CDlgFileMetaValues dialog(&request, dynamic_cast<CWnd*>(parent));
    if (dialog.DoModal() != IDOK) return;
  }
  if (!request.mbEditable) return;
  const std::vector<SClientIdName> changes = vMetaChanges(metadata, values);
  if (changes.empty()) return;
  if (!oRpcSetMetaValues(session, documents, ids, changes)) return;
  ShowStoredMetadata(documents, ids.size());
}

void CDocumListCmd::Properties() {
  std::vector<CDocum*> rows;
  if (mpList == nullptr || !mpList->oGetSelected(rows) || rows.empty()) return;
  const bool documents = oIsDocuments();
  if (documents && quillon::gpTocCtrl != nullptr && !quillon::gpTocCtrl->oSaveModified(true)) return;
  const int kind = iListKind();
  SFilePropRequest request;
  const SUserRights* rights = mpList->pGetUserRights(rows.front()->miProjectID);
  request.mbLanguageEditable =
      rActiveLabel().miId == 0 && (kind == 0 || kind == 1) && rights != nullptr && rights->mbReviewWorkflowStatus;
  request.miLanguage = iCommonLanguage(rows);
  const std::int32_t project = rows.front()->miProjectID;
  const bool oneProject = project != -1 && std::all_of(rows.begin(), rows.end(), [project](const CDocum* row) {
    return row->miProjectID == project;
  });
  if (oneProject) {
    SSessionContext session = rSession();
    session.miProjectId = project;
    SIdKindTextList* fields = nullptr;
    request.mbMetadata = oRpcGetMetaFields(session, documents, documents, fields) && fields != nullptr && fields->miCount > 0;
    RpcFreeValue(fields);
  }
  const CDocum& first = *rows.front();
  if (!oCheckedOutText(rows, request.msCheckedOut)) return;
  if (rows.size() == 1) {
    request.msCaptionName = request.msFileText = first.msFileName;
    request.msFolder = first.msFolder;
    request.msSize = sFormatBytesW(static_cast<std::uint64_t>(std::max(0, first.miSize)));
    request.msCreated = sGetDateLocW(first.mdDate, kLongDate);
    request.msAuthor = first.msUser;
    if (first.miCheckedOut != 0) request.msCheckOutDate = sGetDateLocW(first.mdCheckOutDate, kLongDate);
  } else {
    request.msCaptionName = first.msFileName + L", ...";
    request.msFileText = sCountText(rows.size(), documents);
    const bool oneFolder = std::all_of(rows.begin(), rows.end(), [&](const CDocum* row) {
      return row->msFolder == first.msFolder;
    });
    request.msFolder = oneFolder ? first.msFolder : L"...";
    std::uint64_t size = 0;
    for (const CDocum* row : rows) size += static_cast<std::uint64_t>(std::max(0, row->miSize));
    request.msSize = sFormatBytesW(size);
  }
  request.mpList = mpList;
  request.mfnMetadata = [this](const std::wstring& caption, std::int32_t language, QWidget* parent) {
    EditMetadata(caption, language, parent);
  };
  const std::int32_t shownLanguage = request.miLanguage;
  if (!oRunFilePropDialog(request)) return;
  if (request.miLanguage != shownLanguage && request.miLanguage >= 0) {
    std::vector<CDocumAction> actions;
    mpList->oGetSelectedActions(actions);
    SProgressOpen open{sToolText(quillon_msg::kLanguage), true, 1, nullptr};
    ReportToFrame(kReportOpenProgress, &open);
    ReportStepCount(actions.size());
    ReportToFrame(kReportRestartBar, nullptr);
    ReportToFrame(kReportMainText, sToolText(quillon_msg::kChangeLanguage));
    for (CDocumAction& action : actions) {
      ReportToFrame(kReportNextStep, action.msFileName);
      if (action.miLanguage != request.miLanguage) action.oChangeLanguage(request.miLanguage);
      mpList->AddUpdate(documents ? kLanguageBitsDocuments : kLanguageBitsGraphics);
    }
    ReportToFrame(kReportCloseProgress, nullptr);
    if (documents && quillon::gpTocCtrl != nullptr) quillon::gpTocCtrl->LoadToc(true);
  }
  mpList->ProcessUpdates();
}
