#include "paths/server_paths.h"

#include "fundel/convert.h"

#include <vector>

namespace devserver {
namespace {

// The longest name of one step and of a whole path the file system takes.
constexpr std::size_t kMostStepBytes = 255;
constexpr std::size_t kMostPathBytes = 4095;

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

// The folders of the data folder that a leading "..\\" may reach; the
// database, its journals and the partial uploads lie beside them, out of reach.
bool oIsPublicFolder(const std::wstring& step) {
  for (const wchar_t* folder : {L"Files", L"Temp", L"Modules", L"DTDs", L"Publish"})
    if (step == folder) return true;
  return false;
}

}  // namespace

bool oResolveServerPath(const std::filesystem::path& dataDir, const std::wstring& serverPath, EPathBase base,
                        std::filesystem::path& local, std::wstring& error) {
  std::vector<std::wstring> steps = vSteps(serverPath);
  std::filesystem::path result = dataDir / (base == EPathBase::eTemp ? "Temp" : "Files");
  std::size_t first = 0;
  bool valid = !serverPath.empty();
  if (steps.size() > 1 && steps[0] == L"..") {
    result = dataDir;
    first = 1;
    valid = valid && oIsPublicFolder(steps[1]);
  }
  valid = valid && first < steps.size();
  for (std::size_t i = first; valid && i < steps.size(); ++i) {
    const std::wstring& step = steps[i];
    valid = valid && !step.empty() && step != L".." && step != L"." && step.find(L':') == std::wstring::npos &&
            step.find(L'\0') == std::wstring::npos;
    if (valid) {
      const std::string name = sEncodeUTF8(step);
      valid = name.size() <= kMostStepBytes;  // longer than any file system holds
      result /= name;
    }
  }
  valid = valid && result.native().size() <= kMostPathBytes;
  if (!valid) {
    error = L"The server path \"" + serverPath + L"\" is not allowed.";
    return false;
  }
  local = result;
  return true;
}

}  // namespace devserver
