// The sample's files for the document lists: a data module in two issues and
// two languages with a note, a locked and released module, a generated one
// with a note, a graphic checked out by "author", and metadata fields with
// values; some of them lie in the deeper folders. "admin" keeps no check-out
// (the tests rely on one user without).
#pragma once

#include <cstdint>
#include <filesystem>

#include "store/database.h"

namespace devserver {

// The graphic whose preview has a transparent ground.
inline constexpr std::int32_t kTransparentPreviewFile = 2101;

struct SListSampleIds {
  std::int64_t project = 0, modules = 0, graphics = 0, admin = 0, author = 0;
  double now = 0;
};

// Where the sample writes a content before it goes into the store; removed
// when the sample is complete.
std::filesystem::path SampleStaging(const std::filesystem::path& dataDir);

// The groups get the rights in the project that they have in "Sample".
void GrantSampleRights(CServerDatabase& database, std::int64_t project);

void AddListSample(CServerDatabase& database, const std::filesystem::path& dataDir, const SListSampleIds& ids);

}  // namespace devserver
