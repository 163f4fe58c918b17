#include "quillon/server/write_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "win/utf8.h"

namespace {

constexpr int kMaxNames = 100;

}  // namespace

void CheckWriteAccess(const std::wstring& path) {
  std::wstring folder, name, ext;
  SplitPath(path, &folder, &name, &ext);
  const std::wstring fileName = ext.empty() ? name : name + L"." + ext;
  auto refuse = [&] {
    if (::geteuid() == 0) throw CVXExceptionW(MsgId{fundel_msg::kNewVersionFileAvailableBut}, fileName, folder);
    throw CVXExceptionW(MsgId{fundel_msg::kNewVersionFileAvailableNeed}, fileName);
  };
  if (!oCreatePath(folder)) refuse();
  std::wstring stem = name;
  for (int attempt = 0; attempt < kMaxNames; ++attempt, stem += L"$") {
    const std::wstring candidate = folder + L"/" + (ext.empty() ? stem : stem + L"." + ext);
    const std::string system = sUtf16ToUtf8(candidate);
    const int fd = ::open(system.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(system.c_str());
      return;
    }
    if (errno != EEXIST) break;
  }
  refuse();
}
