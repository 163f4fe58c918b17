// The reactivate and checked-out files dialogs without their windows: the
// kind each opens with, the query flags of the checked-out files list and
// the switch's icon kinds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rpcmain/records_basic.h"

namespace quillon {

// Documents (true) or graphics shown by the reactivate dialog, kept while
// the client runs; starts with documents.
bool& roReactivateDocuments();
// Documents or graphics of the checked-out files dialog, set at every opening.
bool& roCheckoutsDocuments();

// The reactivate dialog's kind by rights: a documents level above 4 shows
// graphics, a graphics level above 4 documents (both: documents); the
// switch is disabled in either case. Returns whether it stays enabled.
bool oReactivateKindByRights(const SUserRights& rights, bool& documents);

// The checked-out files list's query flags.
inline constexpr std::uint32_t kQueryAllProjects = 0x1, kQueryOnlyMine = 0x20;
std::uint32_t uCheckoutQueryFlags(bool allProjects, bool onlyMine);

// The kind the checked-out files dialog opens with: the active list's, or
// documents without one.
bool oCheckoutsKind(const bool* activeListDocuments);

// Standard button kinds of the documents/graphics switch.
inline constexpr int kKindDocumentsIcon = 18, kKindGraphicsIcon = 19;
inline int iKindSwitchIcon(bool checked) { return checked ? kKindGraphicsIcon : kKindDocumentsIcon; }

}  // namespace quillon
