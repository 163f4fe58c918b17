#include "paths/temp_stores.h"

#include "paths/private_files.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <strings.h>

namespace devserver {

namespace {

// The folders of the transactions' stores below DIR/Temp.
constexpr std::array<const char*, 8> kKinds = {"CheckIn",   "TocImport",    "TocExport", "NoteImport",
                                               "NoteExport", "AttachImport", "DtdUpload", "Publish"};

bool oIsKind(const std::string& step) {
  return std::any_of(kKinds.begin(), kKinds.end(), [&](const char* kind) { return ::strcasecmp(kind, step.c_str()) == 0; });
}

// 128 random bits in hex.
std::string sRandomName() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random name");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name;
  for (unsigned char byte : bytes) {
    name += kHex[byte >> 4];
    name += kHex[byte & 15];
  }
  return name;
}

}  // namespace

CTempStores::CTempStores(const std::filesystem::path& dataDir) : mTemp(dataDir / "Temp") {
  // Nothing in it belongs to anyone after a start: every store and whatever
  // else a run before left there goes.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(mTemp, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

STempStore CTempStores::New(std::uint64_t association, const char* kind, const std::string& extension) {
  const std::string name = sRandomName() + extension;
  STempStore store{mTemp / kind / name, L"..\\Temp\\" + std::filesystem::path(kind).wstring() + L"\\" +
                                            std::filesystem::path(name).wstring()};
  if (extension.empty())
    CreatePrivateFolder(store.local);
  else
    CreatePrivateFolder(store.local.parent_path());
  std::lock_guard lock(mMutex);
  mOwners[store.local] = association;
  return store;
}

bool CTempStores::oMayReach(std::uint64_t association, const std::filesystem::path& local) const {
  const std::filesystem::path relative = local.lexically_relative(mTemp);
  auto step = relative.begin();
  if (relative.empty() || step == relative.end() || *step == ".." || *step == "." || !oIsKind(step->string()))
    return true;  // not in a store's folder
  return oOwns(association, local);  // never the kind's folder: it would show the stores' names
}

bool CTempStores::oOwns(std::uint64_t association, const std::filesystem::path& local) const {
  const std::filesystem::path relative = local.lexically_relative(mTemp);
  auto step = relative.begin();
  if (relative.empty() || step == relative.end() || !oIsKind(step->string())) return false;
  const std::filesystem::path kindFolder = mTemp / *step;
  if (++step == relative.end()) return false;
  std::lock_guard lock(mMutex);
  const auto owner = mOwners.find(kindFolder / *step);
  return owner != mOwners.end() && owner->second == association;
}

void CTempStores::EndGroup(std::uint64_t association) {
  std::lock_guard lock(mMutex);
  for (auto it = mOwners.begin(); it != mOwners.end();) {
    if (it->second != association) {
      ++it;
      continue;
    }
    std::error_code ignored;
    std::filesystem::remove_all(it->first, ignored);
    it = mOwners.erase(it);
  }
}

}  // namespace devserver
