// The commands on marked rows that call the server directly on the
// user-interface thread: purging, workflow steps, translation and language
// synchronisation, and the checks before publishing or creating a graphic.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "quillon/operations/docum.h"

// What the purge dialog gives: the label id (0: up to the current version)
// and whether comments are summarized.
struct SPurgeChoice {
  std::int32_t miLabelId = 0;
  bool mbSummarize = false;
};
// Purges the rows in order under the open progress window and stops at the
// first failing call; returns the update bits for the list. purged counts
// the rows done.
std::uint32_t uPurgeRows(const std::vector<CDocumAction>& rows, bool documents, const SPurgeChoice& choice,
                         std::size_t& purged);

// The workflow step on the rows: state 1 (start) for every row in no
// workflow, any other state for every row in one. Returns the update bits.
std::uint32_t uWorkflowStep(const std::vector<CDocumAction>& rows, bool documents, std::int32_t activity,
                            std::int32_t state);

// The original ids of the rows of which a language version lags behind the
// highest issue of the file.
std::vector<std::int32_t> vLaggingFiles(const std::vector<CDocumAction>& rows, bool documents);

// The file ids to publish; false with error 50168 (a second version of one
// file, named) or 50170 (two languages of different files) shown.
bool oCollectPublishIds(const std::vector<CDocumAction>& rows, std::vector<std::int32_t>& ids);

// The two marked language versions to synchronise: the key of the lower one
// and the higher issue number.
void ChooseSyncTarget(const CDocumAction& first, const CDocumAction& second, bool documents, SFileKey& key,
                      std::int32_t& number);

// Creates an empty file of the name in a private temporary folder (0700)
// and hands folder and name to the import, which deletes the file after its
// import; when the import refuses, the folder is removed here. Error 39018
// with the path when the file cannot be created (a name that is not one
// file name included), false.
using FnImportGraphic = std::function<bool(const std::wstring& folder, const std::wstring& name)>;
bool oImportEmptyGraphic(const std::wstring& name, const FnImportGraphic& import);
