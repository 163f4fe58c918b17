// The command-enable flags that the marked rows of a document list give
// (positions 0 to 45 of the main view's block; 49 to 69 are cleared too).
// No widgets: the inputs are the marked records and the project's words.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "quillon/operations/doc_list_kinds.h"
#include "quillon/operations/docum.h"
#include "rpcmain/records_basic.h"

using CommandFlags = std::array<std::uint8_t, 84>;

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

// Kinds 0 to 4 and 9 to 11; the value of position 23 for kinds 0 and 1.
std::uint8_t uListFlags(const SFlagInputs& in, CommandFlags& flags);
// The reactivation list (kind 6).
void ReactivateListFlags(const SFlagInputs& in, CommandFlags& flags);
// The checked-out list (kind 5).
void CheckedOutListFlags(const SFlagInputs& in, CommandFlags& flags);
// Clears positions 0 to 45 and 49 to 69.
void ResetListAndTocFlags(CommandFlags& flags);
