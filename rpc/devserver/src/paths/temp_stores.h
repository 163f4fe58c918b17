// The temporary stores of transactions, DIR/Temp/<kind>/<name>: a check-in's
// folder, an import's upload, an export's or a publication run's files. Each
// belongs to the association group whose session made it, under a random
// name that no one can guess; a server path into another group's store, into
// a store nobody owns or at a kind's folder itself is refused. A group's
// stores go when it ends or gives its log-on back, and all of them at
// start-up with whatever else lies in DIR/Temp (nobody owns them then).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

struct STempStore {
  std::filesystem::path local;  // the folder, or the file
  std::wstring sServerPath;     // "..\Temp\<kind>\<name>"
};

class CTempStores {
 public:
  // Removes every store a run before left behind.
  explicit CTempStores(const std::filesystem::path& dataDir);
  // A new store of the kind owned by the group: a folder (made) when the
  // extension is empty, else a file name (not made).
  STempStore New(std::uint64_t association, const char* kind, const std::string& extension = {});
  // Whether the group may reach a local path below the data folder.
  bool oMayReach(std::uint64_t association, const std::filesystem::path& local) const;
  // Whether the local path is one of the group's stores or lies in one
  // (where the group may write).
  bool oOwns(std::uint64_t association, const std::filesystem::path& local) const;
  // Removes the group's stores.
  void EndGroup(std::uint64_t association);

 private:
  std::filesystem::path mTemp;
  mutable std::mutex mMutex;
  std::map<std::filesystem::path, std::uint64_t> mOwners;  // store -> group
};

}  // namespace devserver
