#include "paths/server_paths.h"

#include "fundel/convert.h"

#include <vector>

namespace devserver {
namespace {

std::vector<std::wstring> vSteps(const std::wstring& path) {
  std::vector<std::wstring> steps(1);
  for (wchar_t c : path) {
    if (c == L'\\' || c == L'/')
      steps.emplace_back();
    else
      steps.back() += c;
  }
  return steps;
}

}  // namespace

bool oResolveServerPath(const std::filesystem::path& dataDir, const std::wstring& serverPath, EPathBase base,
                        std::filesystem::path& local, std::wstring& error) {
  std::vector<std::wstring> steps = vSteps(serverPath);
  std::filesystem::path result = dataDir / (base == EPathBase::eTemp ? "Temp" : "Files");
  std::size_t first = 0;
  if (steps.size() > 1 && steps[0] == L"..") {
    result = dataDir;
    first = 1;
  }
  bool valid = !serverPath.empty() && first < steps.size();
  for (std::size_t i = first; valid && i < steps.size(); ++i) {
    const std::wstring& step = steps[i];
    valid = !step.empty() && step != L".." && step.find(L':') == std::wstring::npos;
    if (valid) result /= sEncodeUTF8(step);
  }
  if (!valid) {
    error = L"The server path \"" + serverPath + L"\" is not allowed.";
    return false;
  }
  local = result;
  return true;
}

}  // namespace devserver
