// Every client test program keeps its settings in a store of its own: the
// tests empty and fill the client's key, which must never touch the store
// of the user running them (nor of a client running beside them). The store
// is a fresh folder made before the first test and removed at the end.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class CPrivateSettingsStore {
 public:
  CPrivateSettingsStore() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillon-test-settings-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();  // no test may fall back on the user's store
    msFolder = pattern;
    setenv("ZERAN_REGISTRY_DIR", msFolder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", msFolder.c_str(), 1);
  }
  ~CPrivateSettingsStore() {
    std::error_code ignored;  // a store left behind in the temporary folder loses nothing
    std::filesystem::remove_all(msFolder, ignored);
  }

 private:
  std::string msFolder;
};

const CPrivateSettingsStore gStore;

}  // namespace
