// The MD5 hashes of output files, once per run and ahead.
#include "helpers/file_hashes.h"

#include <algorithm>

#include "fundel/cpu_affinity.h"
#include "fundel/digests.h"

std::wstring sMakeFileHashPath(const std::wstring& folder, const std::wstring& name, const std::wstring& ext) {
  auto backslashed = [](std::wstring text) {
    for (wchar_t& c : text)
      if (c == L'/') c = L'\\';
    return text;
  };
  std::wstring path = backslashed(folder);
  if (!path.empty()) path += L'\\';
  path += backslashed(name);
  if (!ext.empty()) path += L"." + ext;
  return path;
}

std::wstring sGetFileHashMD5(const std::wstring& fullPath, const std::wstring& folder, const std::wstring& name,
                             const std::wstring& ext, TFileHashPair& hashes) {
  if (hashes.oDraft) return std::wstring();
  const std::wstring key = sMakeFileHashPath(folder, name, ext);
  auto found = hashes.second.find(key);
  if (found != hashes.second.end()) return found->second;
  std::wstring hash;
  if (!CalcMD5HashFromBigFile(fullPath, hash) || hash.empty()) return std::wstring();
  hashes.second.emplace(key, hash);
  return hash;
}

CFileHashAhead::CFileHashAhead(const std::vector<std::wstring>& fullPaths) {
  if (fullPaths.empty()) return;
  mvPaths = fullPaths;
  mvPromises.resize(fullPaths.size());
  for (std::promise<std::wstring>& promise : mvPromises) mvHashes.push_back(promise.get_future());
  // The thread keeps off the processor of the fill, which goes on beside it.
  const int fillCpu = iCurrentCpu();
  mThread = std::thread([this, fillCpu] {
    oMoveThreadOffCpu(fillCpu);
    std::size_t i = 0;
    try {
      for (; i < mvPaths.size(); ++i) {
        std::wstring hash;
        mvPromises[i].set_value(CalcMD5HashFromBigFile(mvPaths[i], hash) ? hash : std::wstring());
      }
    } catch (...) {  // (no digest library, no memory): each Take meets it
      for (; i < mvPromises.size(); ++i) mvPromises[i].set_exception(std::current_exception());
    }
  });
}

CFileHashAhead::~CFileHashAhead() {
  if (mThread.joinable()) mThread.join();
}

void CFileHashAhead::Take(const std::wstring& fullPath, const std::wstring& folder, const std::wstring& name,
                          const std::wstring& ext, TFileHashPair& hashes) {
  if (hashes.oDraft) return;
  const auto listed = std::find(mvPaths.begin(), mvPaths.end(), fullPath);
  const auto index = static_cast<std::size_t>(listed - mvPaths.begin());
  if (index >= mvHashes.size() || !mvHashes[index].valid()) return;
  const std::wstring hash = mvHashes[index].get();
  if (!hash.empty()) hashes.second.emplace(sMakeFileHashPath(folder, name, ext), hash);
}
