// A tab of the project administration whose page another part of the client
// brings: it loads and saves nothing.
#pragma once

#include "fenestra/dialogs.h"
#include "quillon/admin/proj_admin_protocol.h"

class CProjAdminEmptyPage : public CDialogEmbedded, public IProjAdminPage {
 public:
  explicit CProjAdminEmptyPage(UINT templateId) : CDialogEmbedded(templateId, 0, nullptr) {}
  void Load(int, bool) override {}
  void Save() override {}
  bool oModified() const override { return false; }
  void ClearModified() override {}
};
