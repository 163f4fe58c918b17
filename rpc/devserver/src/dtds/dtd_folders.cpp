// DTD folders "..\DTDs\<name>" with their version files "<name>.vs": the
// stamp is the version file's first word; an upload collects the files of a
// new content below DIR/Temp/DtdUpload and replaces the folder on commit, or
// discards them.
#include "paths/server_paths.h"
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <fstream>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// What one upload keeps between its begin, file and end calls, which find it through the context
// handle and lock its mutex.
struct SDtdUploadState : SContextState {
  SDtdUploadState() : SContextState(EContextKind::eDtdUpload) {}
  std::filesystem::path target;  // DIR/DTDs/<name>
  std::filesystem::path folder;  // the uploads, below DIR/Temp/DtdUpload
  std::wstring sServerFolder;
  // The index is also the name of the uploaded file: the content for vSteps[2] is expected as
  // "2.bin" in folder.
  std::vector<std::filesystem::path> vSteps;  // per upload, its place below target
};

// A name from the network as steps below a folder: refused like a server
// path, and no leading "..\" either.
bool oNameSteps(const std::filesystem::path& dataDir, const std::wstring& name, std::filesystem::path& steps,
                wchar_t** error) {
  std::filesystem::path local;
  std::wstring refused;
  // rfind with position 0 tests the beginning only, so any name starting with two dots is refused.
  if (name.rfind(L"..", 0) != 0 && oResolveServerPath(dataDir, name, EPathBase::eFiles, local, refused)) {
    // The path was resolved below Files; taking that prefix off leaves steps that can be put below
    // DTDs or a DTD's own folder.
    steps = local.lexically_relative(dataDir / "Files");
    return true;
  }
  SetError(error, L"The file name \"" + name + L"\" is not allowed.");
  return false;
}

// The error_code overload keeps a failed removal from throwing, and a second call finds nothing
// left to do.
void Discard(SDtdUploadState& state) {
  std::error_code ignored;
  std::filesystem::remove_all(state.folder, ignored);
  state.vSteps.clear();
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_GetDtdStamp, const wchar_t* folder, char** stamp) {
  std::filesystem::path steps;
  std::string word;
  if (!oInTransaction(nullptr, [&](CTransaction&) { return oCallerLoggedOn(0, false, nullptr); })) return false;
  // A refused name or a missing version file gives an empty stamp and still success; only a caller
  // who is not logged on gets false.
  if (oNameSteps(mDataDir, rpcmain::sTextOf(folder), steps, nullptr)) {
    std::ifstream in(mDataDir / "DTDs" / (steps.string() + ".vs"), std::ios::binary);
    // The cast matters: isspace is undefined for negative char values, which bytes above 127 can
    // be.
    char c;
    while (in.get(c) && !std::isspace(static_cast<unsigned char>(c))) word.push_back(c);
  }
  *stamp = rpcmain::pCopyText8(word);
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_DtdUploadBegin, SContextHandle* handle, SessionRef session,
                                const wchar_t* name, wchar_t** error) {
  if (!oInTransaction(error, [&](CTransaction&) { return oAdministers(session, error); })) return false;
  std::filesystem::path steps;
  if (!oNameSteps(mDataDir, rpcmain::sTextOf(name), steps, error)) return false;
  auto state = std::make_shared<SDtdUploadState>();
  state->target = mDataDir / "DTDs" / steps;
  const STempStore store = NewTempStore("DtdUpload");
  state->folder = store.local;
  state->sServerFolder = store.sServerPath;
  *handle = hNewContext(Call(), state, [](std::shared_ptr<void>& open) {
    // Clears up for an upload whose context is closed, under the same lock as the file calls.
    auto* upload = static_cast<SDtdUploadState*>(std::static_pointer_cast<SContextState>(open).get());
    std::lock_guard lock(upload->mMutex);
    Discard(*upload);
  });
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_DtdUploadFile, SContextHandle handle, const wchar_t* name,
                                wchar_t** path, wchar_t** error) {
  auto state = pContextOf<SDtdUploadState>(Call(), handle, EContextKind::eDtdUpload);
  std::lock_guard lock(state->mMutex);
  std::filesystem::path steps;
  if (!oNameSteps(mDataDir, rpcmain::sTextOf(name), steps, error)) return false;
  // The size before the push is the new entry's index, so the first file is "0.bin". A refused
  // name has returned already and uses up no number.
  const std::wstring index = std::to_wstring(state->vSteps.size());
  state->vSteps.push_back(steps);
  *path = rpcmain::pCopyText(state->sServerFolder + L"\\" + index + L".bin");
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_DtdUploadEnd, SContextHandle* handle, bool commit, wchar_t** error) {
  // This shared pointer keeps the state alive after its context is closed, for the work below.
  auto state = pContextOf<SDtdUploadState>(Call(), *handle, EContextKind::eDtdUpload);
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  std::lock_guard lock(state->mMutex);
  bool ok = true;
  if (commit) {
    // Checks that each announced file has arrived before the old folder is touched, so an
    // incomplete upload leaves the existing DTD as it was.
    for (std::size_t i = 0; ok && i < state->vSteps.size(); ++i)
      ok = std::filesystem::is_regular_file(state->folder / (std::to_string(i) + ".bin"));
    if (!ok) SetError(error, L"A file of the DTD upload did not arrive.");
  }
  if (commit && ok) {
    // The folder is replaced as a whole: files that are not in the upload are gone afterwards.
    std::filesystem::remove_all(state->target);
    for (std::size_t i = 0; i < state->vSteps.size(); ++i) {
      const std::filesystem::path place = state->target / state->vSteps[i];
      // The steps may contain subfolders, which rename would not create.
      std::filesystem::create_directories(place.parent_path());
      std::filesystem::rename(state->folder / (std::to_string(i) + ".bin"), place);
    }
  }
  // Reached after a commit, a cancelled upload and a missing file alike, so the collected files do
  // not stay behind.
  Discard(*state);
  return ok;
}

}  // namespace devserver
