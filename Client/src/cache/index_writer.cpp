// Writing the index "Cache.dat" in the newest layout.
#include "cache/cache_files.h"
#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "quillon/cache/index_bytes.h"
#include "quillon/cache/local_cache.h"

namespace {
// Written straight after the four-byte tag, ahead of the fields whose layout it describes.
constexpr DWORD kWrittenVersion = 6;
}  // namespace

// Builds the whole index in memory before the file is touched. mbChanged is cleared only at the
// very end, so a failed save leaves it set and the next call tries again; an unchanged cache
// returns true without writing.
bool CLocalCache::oSave() {
  auto lock = Guard();
  if (!mbChanged) return true;
  const std::wstring indexPath = msCacheFolder.empty() ? std::wstring() : msCacheFolder + L"/Cache.dat";

  CIndexWriter out;
  out.Reserve(16 + 4 * mlstUsage.size() + 48 * mmapEntries.size());
  out.WriteBytes("DCCT");
  out.WriteU32(kWrittenVersion);
  out.WriteI32(miOwner);
  out.WriteU32(static_cast<DWORD>(mlstUsage.size()));
  for (DWORD key : mlstUsage) out.WriteU32(key);
  for (const auto& [key, entry] : mmapEntries) entry->Write(out);

  bool bWritten = cache::oReplaceFile(indexPath, out.rsGetData());
  // One retry after creating the folder. An empty path means there is no usable cache folder, so
  // there is nothing to create and the call goes straight to the message.
  if (!bWritten && !indexPath.empty()) {
    try {
      CreatePath(msCacheFolder);
      bWritten = cache::oReplaceFile(indexPath, out.rsGetData());
    } catch (const CVXExceptionW&) {
      bWritten = false;  // reported below as the index that cannot be saved
    }
  }
  if (!bWritten) {
    oErrorMsg(fundel_msg::kFileCannotSaved, indexPath.empty() ? msProjectName + L"/Cache.dat" : indexPath);
    return false;
  }
  cache::SetReadOnly(indexPath, true);
  mbChanged = false;
  return true;
}
