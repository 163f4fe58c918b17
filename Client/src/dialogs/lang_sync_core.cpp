// The language analysis of marked files: rows, flags, marking, generation
// and the check-out for translation.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/lang_sync_core.h"

#include <algorithm>
#include <cstdlib>

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/call_context.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/server/file_calls.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free_value.h"
#include "rpcmain/wire.h"

namespace quillon {

namespace {

// The same bit 4 marks a translation in three places: a version's check-out flags, its action
// value and miNumber6 of a server record.
constexpr std::int32_t kTranslationBit = 4, kProjectWorkflowBit = 0x10;
constexpr std::int32_t kActionLanguageVersion = 2;
constexpr int kAnswerYes = 6, kAnswerYesAll = 10, kAnswerNo = 7, kAnswerNoAll = 12;

// Codes 0 to 6 come from the table. Anything outside it, such as 7 or a negative number, is shown
// as the plain number, so the table is not read past its end.
std::wstring sShortCode(std::int32_t language) {
  return language >= 0 && language < 7 ? gppcLangShortW[language] : sGetStrW(static_cast<DWORD>(language));
}

}  // namespace

CLangSyncCore::CLangSyncCore(std::vector<CDocumAction>& marked, ILangSyncAsker& asker)
    : mrMarked(marked), mrAsker(asker) {
  // Generate and CheckOutForTranslation reach the check-outs through these two function members,
  // so replacing one changes the step without touching the code around it.
  mfnCheckOutNew = [](CDocumAction& version) { version.CheckOut(true); };
  mfnCheckOutForTranslation = [](bool documents, std::vector<int>& ids) {
    CDocumAction row;
    return row.oCheckOutForTranslation(documents, ids);
  };
}

// Fetches the languages before any column exists, because they decide how many columns there are.
// On failure it returns false with no column and no row added.
bool CLangSyncCore::oOpen() {
  SIntList* ids = nullptr;
  const bool ok = oRpcGetLanguageIds(rSession(), ids);
  mvLanguages.clear();
  for (std::int32_t i = 0; ok && ids != nullptr && i < ids->miCount; ++i) mvLanguages.push_back(ids->pItems()[i]);
  RpcFreeValue(ids);
  if (!ok) return false;
  // The first marked entry decides for the whole list whether it deals with documents or graphics;
  // the other entries are not compared with it.
  if (!mrMarked.empty()) moDocuments = mrMarked.front().moIsDocument;
  mList.SetHiddenCols(3);
  mList.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
  mList.iAddColumn(sToolText(quillon_msg::kFile), 300, eSortText);
  // Graphics get one more column, for language 0, ahead of the other languages. AddRow fills its
  // cells in exactly this order: file, language 0 for graphics, the languages, then the three
  // hidden columns. A change to one needs the same change in the other.
  if (!moDocuments) mList.iAddColumn(gppcLangShortW[0], 50, eSortInt, LVCFMT_RIGHT);
  for (const std::int32_t language : mvLanguages)
    if (language != 0) mList.iAddColumn(sShortCode(language), 50, eSortInt, LVCFMT_RIGHT);
  // These three columns carry data for the code, not for the user: the highest number of the row,
  // the original ID that leads back to mFiles, and the key for the two special sorts. They must
  // stay last and match the count given to SetHiddenCols.
  miHighestColumn = mList.iAddColumn(L"", 0, eSortInt);
  miOriginalColumn = mList.iAddColumn(L"", 0, eSortInt);
  miSortKeyColumn = mList.iAddColumn(L"", 0, eSortText);
  BuildFiles();
  Analyse();
  return true;
}

// Only raises flags and never lowers them, so it can be called for several versions of one file
// and the results add up. A checked-out version with flags 0 sets moCheckedOut; flags of 4 set
// moInTranslation instead. Flags of 0 with an action value of 4 set both.
void CLangSyncCore::RaiseCheckOut(SLangSyncFile& file, const CDocum& version) {
  if (version.miCheckedOut == 0) return;
  if (version.muCheckOutFlags == 0) file.moCheckedOut = true;
  const auto* action = dynamic_cast<const CDocumAction*>(&version);
  if ((version.muCheckOutFlags & kTranslationBit) || (action != nullptr && (action->miActionValue & kTranslationBit)))
    file.moInTranslation = true;
}

void CLangSyncCore::BuildFiles() {
  for (const CDocumAction& row : mrMarked) {
    // Marked rows with the same original ID share one entry. The first one gives the file name,
    // and a later row of the same language replaces the version stored before.
    auto [it, added] = mFiles.try_emplace(row.miOriginalID);
    if (added) it->second.msFileName = row.msFileName;
    it->second.mVersions[row.miLanguage] = row;
    RaiseCheckOut(it->second, row);
  }
}

// The way from a list row to its file. Row numbers change with every sort, so the ID is read from
// the hidden column each time.
std::int32_t CLangSyncCore::iOriginalId(int row) const {
  return static_cast<std::int32_t>(std::wcstol(mList.GetItemText(row, miOriginalColumn).c_str(), nullptr, 10));
}

// Leaves out rows whose ID is not in mFiles. The callers rely on this when they look the file up
// with at(), which throws for an unknown key.
std::vector<int> CLangSyncCore::vSelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < mList.GetItemCount(); ++row)
    if (mList.oIsSelected(row) && mFiles.count(iOriginalId(row)) != 0) rows.push_back(row);
  return rows;
}

// Rebuilds the list from the server's records, then restores selection and sorting. The order
// matters: the selection has to be back before the buttons are worked out and before a sort by
// selection reads it.
void CLangSyncCore::Analyse() {
  mvSavedSelection.clear();
  // The selection is kept as original IDs, since the row numbers lose their meaning once the list
  // is emptied.
  for (const int row : vSelectedRows()) mvSavedSelection.push_back(iOriginalId(row));
  mList.DeleteAllItems();
  for (auto& [originalId, file] : mFiles) {
    SFileStatusList* records = nullptr;
    // A file whose records cannot be fetched gets no row this time. It stays in mFiles with its
    // earlier flags, and the next analysis asks for it again.
    if (!oRpcGetFileLanguages(rSession(), SFileKey{moDocuments, originalId}, records) || records == nullptr) {
      RpcFreeValue(records);
      continue;
    }
    // Every flag is found anew, so that nothing of an earlier analysis stays.
    file.moCheckedOut = file.moHasOld = file.moHasMissing = file.moHasGenerated = false;
    // Starts as true and is taken back by AddRow as soon as one language is missing or differs
    // from the highest number.
    file.moFinished = true;
    file.moInTranslation = false;
    // Has to be known before AddRow runs, because the first column's image depends on it.
    for (std::int32_t i = 0; i < records->miCount; ++i)
      if (records->pItems()[i].miNumber6 & kTranslationBit) file.moInTranslation = true;
    AddRow(originalId, file, *records);
    RpcFreeValue(records);
  }
  mList.UnmarkAll();
  bool focused = false;
  for (int row = 0; row < mList.GetItemCount(); ++row)
    if (std::find(mvSavedSelection.begin(), mvSavedSelection.end(), iOriginalId(row)) != mvSavedSelection.end()) {
      mList.SetItemSelected(row, true);
      if (!focused) mList.SetFocusedItem(row), focused = true;
    }
  UpdateButtons();
  // Both special sorts use the same hidden column, so miSortMode tells them apart. The new rows
  // all carry the key 0, so the keys must be written again before sorting. 0xFFFFFFFF stands for
  // no sort column yet, which leads to the sort by file name.
  if (mList.uGetSortCol() == static_cast<DWORD>(miSortKeyColumn) && miSortMode == eSortTranslation)
    SortByTranslation();
  else if (mList.uGetSortCol() == static_cast<DWORD>(miSortKeyColumn) && miSortMode == eSortSelection)
    SortBySelection();
  else if (mList.uGetSortCol() != 0xFFFFFFFFu)
    mList.SortAgain(mList.uGetSortCol(), mList.oGetSortAscending());
  else
    mList.Sort(0, 1);
}

// Compares each language's miNumber7 with the highest one of all records. With 3, 3, 2 and 0 the
// first two are current, the third is old and the last is generated, so the file is not finished.
void CLangSyncCore::AddRow(std::int32_t originalId, SLangSyncFile& file, const SFileStatusList& records) {
  std::int32_t highest = 0;
  for (std::int32_t i = 0; i < records.miCount; ++i) highest = std::max(highest, records.pItems()[i].miNumber7);
  // Without replace, a version already stored is kept and only raises the check-out flags again,
  // which Analyse has just cleared. With replace, the record takes its place.
  const auto store = [&](std::int32_t language, const SFileStatus& record, bool replace) {
    auto found = file.mVersions.find(language);
    if (found != file.mVersions.end() && !replace) {
      RaiseCheckOut(file, found->second);
      return;
    }
    CDocumAction version;
    version.Assign(record);
    version.msFileName = file.msFileName;
    version.miProjectID = rSession().miProjectId;
    file.mVersions[language] = version;
  };
  std::vector<std::wstring> texts{file.msFileName};
  std::vector<int> images{file.moInTranslation ? eImgTranslation : -1};
  bool neutral = false;
  if (!moDocuments) {
    // A graphic whose first record has language 0 counts as language neutral. It fills just the
    // neutral column; the language cells stay empty but do not count as missing.
    if (records.miCount > 0 && records.pItems()[0].miNumber3 == 0) {
      texts.push_back(sGetStrW(static_cast<DWORD>(records.pItems()[0].miNumber7)));
      images.push_back(eImgCurrent);
      neutral = true;
      file.moFinished = true;
      file.moHasMissing = false;
      store(0, records.pItems()[0], true);
    } else {
      texts.emplace_back();
      images.push_back(eImgMissing);
    }
  }
  for (const std::int32_t language : mvLanguages) {
    if (language == 0) continue;
    const SFileStatus* record = nullptr;
    // The first record of the language wins, and for a neutral graphic the search is skipped
    // altogether.
    for (std::int32_t i = 0; !neutral && record == nullptr && i < records.miCount; ++i)
      if (records.pItems()[i].miNumber3 == language) record = &records.pItems()[i];
    if (record == nullptr) {
      texts.emplace_back();
      images.push_back(eImgMissing);
      if (!neutral) file.moHasMissing = true, file.moFinished = false;
      continue;
    }
    texts.push_back(sGetStrW(static_cast<DWORD>(record->miNumber7)));
    // The comparison with the highest number comes before the test for 0. If all records have 0,
    // the highest is 0 too, and they show as current rather than generated.
    if (record->miNumber7 == highest) {
      images.push_back(eImgCurrent);
    } else {
      file.moFinished = false;
      const bool generated = record->miNumber7 == 0;
      images.push_back(generated ? eImgGenerated : eImgOld);
      (generated ? file.moHasGenerated : file.moHasOld) = true;
    }
    store(language, *record, false);
  }
  // These three texts fill the hidden columns in the order oOpen added them.
  texts.push_back(sGetStrW(static_cast<DWORD>(highest)));
  texts.push_back(sGetStrW(static_cast<DWORD>(originalId)));
  texts.push_back(L"0");
  mList.AddItem(texts, images);
}

// Replaces the selection instead of adding to it: rows whose file lacks the given flag are
// deselected.
void CLangSyncCore::Mark(bool SLangSyncFile::*flag) {
  for (int row = 0; row < mList.GetItemCount(); ++row) {
    const auto file = mFiles.find(iOriginalId(row));
    mList.SetItemSelected(row, file != mFiles.end() && file->second.*flag);
  }
  UpdateButtons();
}

void CLangSyncCore::Deselect() {
  mList.UnmarkAll();
  UpdateButtons();
}

// Writes 1 or 0 into the hidden key column and sorts by it. The mode is remembered so that Analyse
// can work out the same keys for new rows.
void CLangSyncCore::ApplySortKeys(const std::function<bool(int row)>& key, int mode) {
  for (int row = 0; row < mList.GetItemCount(); ++row) mList.SetItemText(row, miSortKeyColumn, key(row) ? L"1" : L"0");
  mList.Sort(static_cast<DWORD>(miSortKeyColumn), 0);
  miSortMode = mode;
}

void CLangSyncCore::SortByTranslation() {
  ApplySortKeys(
      [this](int row) {
        const auto file = mFiles.find(iOriginalId(row));
        return file != mFiles.end() && file->second.moInTranslation;
      },
      eSortTranslation);
}

// The keys are a snapshot of the selection; selecting other rows later does not move them until
// the next sort.
void CLangSyncCore::SortBySelection() {
  ApplySortKeys([this](int row) { return mList.oIsSelected(row); }, eSortSelection);
}

const CLangSyncCore::SButtons& CLangSyncCore::UpdateButtons() {
  // While a label is active, the state worked out last is returned unchanged.
  if (rActiveLabel().miId != 0) return mButtons;
  const std::vector<int> rows = vSelectedRows();
  // Each button needs every selected file to qualify, so a single unfit row switches it off, as
  // does an empty selection. Generating needs a missing language; translating needs a generated or
  // old one. A file in translation rules out both.
  bool generate = !rows.empty(), translate = !rows.empty();
  for (const int row : rows) {
    const SLangSyncFile& file = mFiles.at(iOriginalId(row));
    generate = generate && file.moHasMissing && !file.moInTranslation;
    translate = translate && (file.moHasGenerated || file.moHasOld) && !file.moFinished && !file.moInTranslation;
  }
  const bool rights = (moDocuments ? rUserRights().miDocuments : rUserRights().miGraphics) <= 4;
  mButtons = {generate && rights, translate && rights};
  return mButtons;
}

// Finds the languages that can serve as base for all selected files and those missing in at least
// one, lets the user choose, and has the server create the versions. Example: row one has de 3, en
// 3, fr empty, giving bases de and en, offered fr. Row two has de 2, en 1, fr 2, which drops en
// and leaves de.
void CLangSyncCore::Generate() {
  const std::vector<int> rows = vSelectedRows();
  std::set<std::int32_t> bases, offered;
  for (std::size_t counter = 0; counter < rows.size(); ++counter) {
    const int row = rows[counter];
    const std::wstring highest = mList.GetItemText(row, miHighestColumn);
    // The column advances once per language other than 0, in step with the columns oOpen added;
    // skipping a language without this match would read the wrong cell.
    int column = iFirstLanguageColumn();
    for (const std::int32_t language : mvLanguages) {
      if (language == 0) continue;
      const std::wstring cell = mList.GetItemText(row, column++);
      if (cell.empty()) {
        offered.insert(language);
        bases.erase(language);
      } else if (counter == 0 && cell == highest) {
        // Only the first row adds bases; later rows can just remove them. What remains is
        // therefore current in every selected file.
        bases.insert(language);
      } else if (counter > 0 && cell != highest) {
        bases.erase(language);
      }
    }
    // A neutral graphic ends here as well, since its language cells are all empty and leave no
    // base.
    if (bases.empty()) {
      oErrorMsg(kMsgNoBase);
      return;
    }
  }
  if (offered.empty()) {
    oErrorMsg(kMsgNothingLeft);
    return;
  }
  std::uint32_t base = 0;
  bool graphics = false;
  std::vector<std::int32_t> languages;
  if (!mrAsker.oChooseLanguages(moDocuments, bases, offered, base, graphics, languages)) return;
  const bool ask = (rOpenProject().miOptions1 & kProjectWorkflowBit) != 0 && rUserRights().mbReviewWorkflowStatus;
  int forAll = 0;
  std::vector<SLanguageVersionRequest> requests;
  for (const int row : rows) {
    const SLangSyncFile& file = mFiles.at(iOriginalId(row));
    for (const std::int32_t language : languages) {
      // A language is offered when one selected file lacks it, so others may already have it.
      // Those pairs are left out of the request.
      if (file.mVersions.count(language) != 0) continue;
      bool workflow = false;
      if (ask) {
        const int answer = forAll != 0 ? forAll : mrAsker.iAskWorkflow(moDocuments, file.msFileName, sShortCode(language));
        // Any other answer, such as closing the question, ends the whole run. Nothing has been
        // sent to the server by then, so no version is left half created.
        if (answer != kAnswerYes && answer != kAnswerYesAll && answer != kAnswerNo && answer != kAnswerNoAll) return;
        // An answer for all is reused for the remaining files and languages without asking again.
        if (answer == kAnswerYesAll || answer == kAnswerNoAll) forAll = answer;
        workflow = answer == kAnswerYes || answer == kAnswerYesAll;
      }
      requests.push_back({iOriginalId(row), language, workflow});
    }
  }
  if (requests.empty()) return;
  auto* list = static_cast<SLanguageVersionRequestList*>(
      std::calloc(1, RpcListBytes<SLanguageVersionRequest>(requests.size())));
  list->miCount = static_cast<std::int32_t>(requests.size());
  std::copy(requests.begin(), requests.end(), list->pItems());
  SFileStatusList *created = nullptr, *further = nullptr;
  const bool ok = oRpcCreateLanguageVersions(rSession(), moDocuments, static_cast<int>(base), graphics, list, created, further);
  RpcFreeValue(list);
  if (ok) {
    for (std::int32_t i = 0; created != nullptr && i < created->miCount; ++i) {
      CDocumAction version(CDocum(created->pItems()[i]));
      auto file = mFiles.find(version.miOriginalID);
      if (file != mFiles.end()) {
        // The map takes its copy before the action value is set below, so the value 2 goes only to
        // the version handed to the check-out.
        file->second.moHasGenerated = true;
        file->second.mVersions[version.miLanguage] = version;
      }
      version.miActionValue = kActionLanguageVersion;
      mfnCheckOutNew(version);
    }
    // These versions are checked out like the created ones but are not entered in mFiles.
    for (std::int32_t i = 0; further != nullptr && i < further->miCount; ++i) {
      CDocumAction version(CDocum(further->pItems()[i]));
      version.miActionValue = kActionLanguageVersion;
      mfnCheckOutNew(version);
    }
  }
  RpcFreeValue(created);
  RpcFreeValue(further);
  if (ok) Analyse();
}

void CLangSyncCore::CheckOutForTranslation() {
  std::vector<int> ids;
  const std::vector<int> rows = vSelectedRows();
  for (const int row : rows) {
    const SLangSyncFile& file = mFiles.at(iOriginalId(row));
    // Tested before the check-out state, so a file already in translation is passed over without a
    // message, while a checked-out one is reported and skipped. The remaining files still go
    // ahead.
    if (file.moInTranslation) continue;
    if (file.moCheckedOut) {
      oErrorMsg(kMsgCheckedOut, file.msFileName);
      continue;
    }
    if (std::find(ids.begin(), ids.end(), iOriginalId(row)) == ids.end()) ids.push_back(iOriginalId(row));
  }
  if (ids.empty() || !mfnCheckOutForTranslation(moDocuments, ids)) return;
  for (const int row : rows) mFiles.at(iOriginalId(row)).moInTranslation = true;
  Analyse();
}

}  // namespace quillon
