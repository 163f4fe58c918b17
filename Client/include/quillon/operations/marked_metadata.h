// The metadata of the marked files: the fields and values read for a list
// of file ids in one project, the texts shown for them (the "differs" text
// for a field whose files hold different values) and the changes after the
// values dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/server/call_context.h"

struct SMarkedMetadata {
  SIdKindTextList* mpFields = nullptr;
  std::vector<std::wstring> mvShown;  // the texts the dialog starts with
  std::vector<bool> mvDiffers;
  SMarkedMetadata() = default;
  SMarkedMetadata(const SMarkedMetadata&) = delete;
  SMarkedMetadata& operator=(const SMarkedMetadata&) = delete;
  ~SMarkedMetadata();
};

// The server's text of a field whose files hold different values.
inline constexpr const wchar_t* kMetaValuesDiffer = L"\t";

// Reads fields and values with the session (its project is the files');
// false on a failed call, no lists, or as many values as fields not given.
bool oReadMarkedMetadata(const SSessionContext& session, bool documents, const std::vector<int>& ids,
                         SMarkedMetadata& metadata);
// Takes one value per field into the shown texts; false (nothing shown) when
// the counts differ.
bool oTakeMarkedValues(const SIdNameList* values, SMarkedMetadata& metadata);
// The changes of the user fields (kind 0) whose text differs from the start.
std::vector<SClientIdName> vMetaChanges(const SMarkedMetadata& metadata, const std::vector<std::wstring>& values);
