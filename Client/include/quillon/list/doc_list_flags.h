// The command-enable flags that the marked rows of a document list give
// (the list block of the main view's flags; the TOC block is cleared too).
// No widgets: the inputs are the marked records and the project's words.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "quillon/base/view_flags.h"
#include "quillon/operations/doc_list_kinds.h"
#include "quillon/operations/docum.h"
#include "rpcmain/records_basic.h"

struct SFlagInputs {
  eDocListKind meKind = eDocListDocuments;
  bool mbDocuments = true;
  std::vector<const CDocum*> mvRows;  // the marked rows in row order
  SUserRights mRights{};              // the session's rights for the open project
  std::int32_t miSessionUser = 0;
  std::int32_t miProjectFlags = 0;
  std::int32_t miOptions1 = 0;
  std::int32_t miOptions2 = 0;
  std::uint32_t muQueryFlags = 0;
  bool mbTocOpen = false;
  // The open TOC has an entry attached to the DocListID.
  std::function<bool(std::int32_t)> mfnTocHasEntry;
  // Checked-out list: the rights for a row's project and whether its working copy exists.
  std::function<const SUserRights*(std::int32_t)> mfnProjectRights;
  std::function<bool(const CDocum&)> mfnWorkingCopyExists;
};

// Kinds 0 to 4 and 9 to 11; the value of the Mark References flag for kinds 0 and 1.
std::uint8_t uListFlags(const SFlagInputs& in, CommandFlags& flags);
// The reactivation list (kind 6).
void ReactivateListFlags(const SFlagInputs& in, CommandFlags& flags);
// The checked-out list (kind 5).
void CheckedOutListFlags(const SFlagInputs& in, CommandFlags& flags);
// Clears the list and the TOC blocks.
void ResetListAndTocFlags(CommandFlags& flags);
