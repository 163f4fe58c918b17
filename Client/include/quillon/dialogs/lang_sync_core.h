// The analysis of the language versions of marked files without its
// window: one row per file with the version number of each language, the
// state flags of each file, the marking by state, the generation of missing
// language versions and the check-out for translation.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fenestra/lists.h"
#include "quillon/base/message_ids.h"
#include "quillon/operations/docum.h"
#include "win/types.h"

namespace quillon {

// One file in all its languages.
struct SLangSyncFile {
  std::wstring msFileName;
  bool moInTranslation = false, moCheckedOut = false, moHasOld = false, moHasMissing = false,
       moHasGenerated = false, moFinished = true;
  std::map<std::int32_t, CDocumAction> mVersions;
};

// Cell images of the analysis list.
enum eLangSyncImage : int { eImgMissing = 0, eImgOld = 1, eImgCurrent = 2, eImgGenerated = 3, eImgTranslation = 4 };
inline constexpr std::uint32_t kLangSyncIcons[] = {305, 306, 193, 304, 203};

// The answers of the generation's questions and dialog; the window asks the
// user, tests answer themselves.
class ILangSyncAsker {
 public:
  virtual ~ILangSyncAsker() = default;
  // CDlgFileLangGen: false on Cancel.
  virtual bool oChooseLanguages(bool documents, const std::set<std::int32_t>& bases,
                                const std::set<std::int32_t>& offered, std::uint32_t& base, bool& graphics,
                                std::vector<std::int32_t>& languages) = 0;
  // The workflow question: 6 Yes, 10 Yes to all, 7 No, 12 No to all, 2 Cancel.
  virtual int iAskWorkflow(bool documents, const std::wstring& fileName, const std::wstring& code) = 0;
};

class CLangSyncCore {
 public:
  static constexpr MsgId kMsgNoBase = quillon_msg::kSelectedFilesNoCommonBase, kMsgNothingLeft = quillon_msg::kThereNoLanguagesLeftTranslate, kMsgCheckedOut = quillon_msg::kFileAlreadyCheckedOutOne;
  // Sort modes.
  enum : int { eSortNone = 0, eSortTranslation = 1, eSortSelection = 2 };

  CLangSyncCore(std::vector<CDocumAction>& marked, ILangSyncAsker& asker);
  // Fetches the project's languages, makes the columns, builds the files
  // and runs the analysis; false when the languages could not be read.
  bool oOpen();
  void Analyse();

  CSortListCtrl& rList() { return mList; }
  bool oDocuments() const { return moDocuments; }
  const std::vector<std::int32_t>& rvLanguages() const { return mvLanguages; }
  const std::map<std::int32_t, SLangSyncFile>& rFiles() const { return mFiles; }
  std::int32_t iOriginalId(int row) const;
  int iSortMode() const { return miSortMode; }

  // Marking by a flag of SLangSyncFile; the unmark button deselects every row.
  void Mark(bool SLangSyncFile::*flag);
  void Deselect();
  void SortByTranslation();
  void SortBySelection();

  struct SButtons {
    bool mbGenerate = false, mbTranslate = false;
  };
  // The buttons after a selection change; kept as they were while a label view is active.
  const SButtons& UpdateButtons();
  const SButtons& rButtons() const { return mButtons; }

  // Button 1018 and 1027.
  void Generate();
  void CheckOutForTranslation();

  // The steps that fetch or check out files; replaced in tests.
  std::function<void(CDocumAction& version)> mfnCheckOutNew;
  std::function<bool(bool documents, std::vector<int>& ids)> mfnCheckOutForTranslation;

 private:
  void BuildFiles();
  void RaiseCheckOut(SLangSyncFile& file, const CDocum& version);
  void AddRow(std::int32_t originalId, SLangSyncFile& file, const SFileStatusList& records);
  int iFirstLanguageColumn() const { return moDocuments ? 1 : 2; }
  void ApplySortKeys(const std::function<bool(int row)>& key, int mode);
  std::vector<int> vSelectedRows() const;

  std::vector<CDocumAction>& mrMarked;
  ILangSyncAsker& mrAsker;
  bool moDocuments = true;
  std::vector<std::int32_t> mvLanguages;
  std::map<std::int32_t, SLangSyncFile> mFiles;
  std::vector<std::int32_t> mvSavedSelection;
  int miHighestColumn = -1, miOriginalColumn = -1, miSortKeyColumn = -1;
  int miSortMode = eSortNone;
  SButtons mButtons;
  CSortListCtrl mList;
};

}  // namespace quillon
