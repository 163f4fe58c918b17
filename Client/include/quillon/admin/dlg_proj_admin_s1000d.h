// The "S1000D" page of the project administration: the check-in options of
// a project whose DTD has S1000D features, bits of the settings word that
// the dialog holds and the general page stores.
#pragma once

#include <array>

#include "fenestra/dialogs.h"
#include "quillon/admin/proj_admin_protocol.h"

class QCheckBox;
class QLabel;

class CDlgProjAdminS1000D : public CDialogEmbedded, public IProjAdminPage {
  Q_OBJECT
 public:
  explicit CDlgProjAdminS1000D(CProjAdminProtocol& dialog);

  void Load(int projectId, bool readOnly) override;
  // The bits travel with the settings: only the flag is cleared.
  void Save() override;
  bool oModified() const override { return moModified; }
  void ClearModified() override { moModified = false; }

  // The box of a bit (0x8, 0x20, 0x40, 0x80, 0x100, 0x800, 0x1000).
  QCheckBox* pBox(int bit) const;
  void OnBoxClicked(int bit);

 private:
  void EnableChecks(bool active);

  CProjAdminProtocol& mrDialog;
  std::array<QCheckBox*, 7> mBoxes{};
  QLabel* mpCheckInLabel = nullptr;
  bool moModified = false;
  int miProjectId = 0;
  bool moReadOnly = true;
  bool moS1000D = false;
};
