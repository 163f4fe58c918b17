// The protocol of the project administration's pages, without widgets: the
// seven pages loaded with (project id, read-only) and saved in fixed orders,
// their modified flags, the settings word the general and S1000D pages share,
// the save question before the loaded project is left, and the veto of a
// selection change that asks the question once per input.
#pragma once

#include <array>
#include <functional>

#include "quillon/admin/proj_settings_bits.h"

// What a page of the administration dialog offers the dialog.
class IProjAdminPage {
 public:
  virtual ~IProjAdminPage() = default;
  // Replaces the page's data with that of the project (0: empty).
  virtual void Load(int projectId, bool readOnly) = 0;
  // Stores the pending changes when the page is modified and clears the flag.
  virtual void Save() = 0;
  // Whether the page holds changes that the save question covers.
  virtual bool oModified() const = 0;
  virtual void ClearModified() = 0;
  // Marks the page modified (the general page, when the settings word changes).
  virtual void MarkModified() {}
};

// The pages in tab order.
enum class eProjPage { kGeneral, kS1000D, kMetadata, kMasterSlave, kGroups, kExport, kAttachments };
inline constexpr int kProjPageCount = 7;

enum class eSaveAnswer { kYes, kNo, kCancel };

class CProjAdminProtocol {
 public:
  using FnAsk = std::function<eSaveAnswer()>;

  void SetPage(eProjPage slot, IProjAdminPage* page) { mPages[static_cast<int>(slot)] = page; }
  IProjAdminPage* pPage(eProjPage slot) const { return mPages[static_cast<int>(slot)]; }

  // Loads every page: general, S1000D, groups, metadata, master/slave, export, attachments.
  void LoadPages(int projectId, bool readOnly);
  // Saves the modified pages in the same order; Apply goes off.
  void SaveChanges();
  bool oAnyModified() const;
  // Clears every page's modified flag; Apply goes off.
  void DiscardChanges();
  // The save question before the loaded project is left: true when nothing
  // was pending or the answer was Yes (saved) or No (discarded, which sets
  // discarded); false on Cancel.
  bool oAskSaveChanges(const FnAsk& ask, bool& discarded);

  // The selection veto: called when the selected row is about to lose its
  // selection. Refused without a question while a refusal of the same input
  // stands; reselect tells the caller to queue the reselection of the old row.
  bool oAllowSelectionLoss(const FnAsk& ask, bool& reselect);
  // The start of every new input (the dialog's message pre-translation).
  void ClearRefusal() { moRefused = false; }

  // The settings word shared by the general and the S1000D page.
  int iFlags() const { return miFlags; }
  // Set or clear bits; either marks the general page modified and enables Apply.
  void AddFlags(int bits);
  void RemoveFlags(int bits);
  // Replaces the word; mark as above.
  void SetFlags(int value, bool mark);
  void EnableApply() { SetApply(true); }
  bool oApplyEnabled() const { return moApply; }
  // Told every time Apply goes on or off (the dialog's button).
  void SetApplyObserver(std::function<void(bool)> observer) { mfnApply = std::move(observer); }

  bool oDtdChosen() const { return moDtdChosen; }
  void SetDtdChosen(bool chosen) { moDtdChosen = chosen; }
  bool oS1000D() const { return moS1000D; }
  // Stores the S1000D flag; when it changed and reload is set, the S1000D and
  // the metadata page load the loaded project again.
  void SetS1000D(bool s1000d, bool reload);
  int iLoadedProject() const { return miLoadedProject; }

 private:
  void Mark();
  void SetApply(bool on);

  std::array<IProjAdminPage*, kProjPageCount> mPages{};
  int miFlags = kSettingsNotRead;
  int miLoadedProject = 0;
  bool moLoadedReadOnly = true;
  bool moApply = false;
  bool moDtdChosen = false;
  bool moS1000D = false;
  bool moRefused = false;
  std::function<void(bool)> mfnApply;
};
