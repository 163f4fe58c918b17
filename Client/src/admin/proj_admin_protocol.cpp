/*
 * Coordinates the pages of the project administration: it loads and saves them in a fixed order,
 * asks about unsaved changes and keeps the project's flags. Pages may be absent, so each use tests
 * the pointer. Changes to the flags are marked on the general page, which brings them into the
 * same modified check as the pages' own edits. The Apply state is stored and passed on to a
 * callback if one is set.
 */
#include "quillon/admin/proj_admin_protocol.h"

namespace {

// Loading and saving go through the pages in this order.
constexpr eProjPage kPageOrder[] = {eProjPage::kGeneral, eProjPage::kS1000D,     eProjPage::kGroups,
                                    eProjPage::kMetadata, eProjPage::kMasterSlave, eProjPage::kExport,
                                    eProjPage::kAttachments};

}  // namespace

void CProjAdminProtocol::LoadPages(int projectId, bool readOnly) {
  // Project and mode are kept because SetS1000D may have to load two pages again later.
  miLoadedProject = projectId;
  moLoadedReadOnly = readOnly;
  for (const eProjPage slot : kPageOrder)
    if (IProjAdminPage* page = pPage(slot)) page->Load(projectId, readOnly);
}

void CProjAdminProtocol::SaveChanges() {
  for (const eProjPage slot : kPageOrder)
    if (IProjAdminPage* page = pPage(slot)) page->Save();
  // Apply goes off after the last page is saved, so a page that marks a change while saving cannot
  // leave it on.
  SetApply(false);
}

bool CProjAdminProtocol::oAnyModified() const {
  for (IProjAdminPage* page : mPages)
    if (page != nullptr && page->oModified()) return true;
  return false;
}

void CProjAdminProtocol::DiscardChanges() {
  for (IProjAdminPage* page : mPages)
    if (page != nullptr) page->ClearModified();
  SetApply(false);
}

// True means the caller may go on. Only the answer No sets discarded, which separates dropped
// changes from saved or absent ones.
bool CProjAdminProtocol::oAskSaveChanges(const FnAsk& ask, bool& discarded) {
  discarded = false;
  if (!oAnyModified()) return true;
  switch (ask()) {
    case eSaveAnswer::kCancel: return false;
    case eSaveAnswer::kYes: SaveChanges(); return true;
    case eSaveAnswer::kNo: DiscardChanges(); discarded = true; return true;
  }
  return false;
}

bool CProjAdminProtocol::oAllowSelectionLoss(const FnAsk& ask, bool& reselect) {
  reselect = false;
  // Once a refusal is recorded, further calls fail without asking again. Only the call that
  // recorded it tells the caller to reselect.
  if (moRefused) return false;
  bool discarded = false;
  if (oAskSaveChanges(ask, discarded)) return true;
  moRefused = true;
  reselect = true;
  return false;
}

void CProjAdminProtocol::Mark() {
  if (IProjAdminPage* general = pPage(eProjPage::kGeneral)) general->MarkModified();
  SetApply(true);
}

void CProjAdminProtocol::AddFlags(int bits) {
  miFlags |= bits;
  Mark();
}

void CProjAdminProtocol::RemoveFlags(int bits) {
  miFlags &= ~bits;
  Mark();
}

void CProjAdminProtocol::SetFlags(int value, bool mark) {
  miFlags = value;
  if (mark) Mark();
}

void CProjAdminProtocol::SetS1000D(bool s1000d, bool reload) {
  const bool changed = s1000d != moS1000D;
  moS1000D = s1000d;
  // An unchanged value causes no reload, so the contents of the two dependent pages stay as they
  // are.
  if (!changed || !reload) return;
  for (const eProjPage slot : {eProjPage::kS1000D, eProjPage::kMetadata})
    if (IProjAdminPage* page = pPage(slot)) page->Load(miLoadedProject, moLoadedReadOnly);
}

void CProjAdminProtocol::SetApply(bool on) {
  moApply = on;
  if (mfnApply) mfnApply(on);
}
