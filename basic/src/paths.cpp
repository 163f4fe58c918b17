// Path texts: splitting, normalising, joining, checking and cleaning.
#include "fundel/paths.h"

#include "sys_text.h"

namespace {
using fundel::oIsSep;
using fundel::sOf;

template <class S>
void SplitT(const S& path, S* folder, S* name, S* ext) {
  using C = typename S::value_type;
  std::size_t cut = 0;  // start of the name
  for (std::size_t i = path.size(); i > 0; --i)
    if (oIsSep(path[i - 1])) {
      cut = i;
      break;
    }
  std::size_t dot = path.rfind(C('.'));
  if (dot == S::npos || dot < cut) dot = path.size();
  if (folder) {
    std::size_t end = cut;
    while (end > 1 && oIsSep(path[end - 1])) --end;  // the root stays
    *folder = path.substr(0, end);
  }
  if (name) *name = path.substr(cut, dot - cut);
  if (ext) *ext = dot + 1 < path.size() ? path.substr(dot + 1) : S();
}

template <class S>
void SplitFileT(const S& path, S* folder, S* fileName) {
  if (!fileName) return SplitT<S>(path, folder, nullptr, nullptr);
  S name, ext;
  SplitT(path, folder, &name, &ext);
  *fileName = ext.empty() ? name : name + typename S::value_type('.') + ext;
}

template <class S>
S NormalizeT(S text) {
  using C = typename S::value_type;
  for (auto& c : text)
    if (c == C('\\')) c = C('/');
  const S up = fundel::sLit<C>("/../");
  std::size_t pos = 0;
  while (text.size() > 3 && pos + 4 <= text.size()) {
    std::size_t hit = text.find(up, pos);
    if (hit == S::npos) break;
    std::size_t before = hit == 0 ? S::npos : text.rfind(C('/'), hit - 1);
    if (before == S::npos) {
      pos = hit + 1;
      continue;
    }
    text.erase(before + 1, hit + 4 - (before + 1));
    pos = before;
  }
  return text;
}

template <class S>
S AddBaseT(const S& base, const S& path) {
  if (base.empty()) return path;
  if (path.empty()) return base;
  if (oIsSep(path[0])) return path;
  return base + typename S::value_type('/') + path;
}

template <class S>
S RemoveBaseT(const S& base, const S& path) {
  if (base.empty() || path.size() < base.size()) return path;
  for (std::size_t i = 0; i < base.size(); ++i) {
    bool same = oIsSep(base[i]) ? oIsSep(path[i]) : fundel::cLower(base[i]) == fundel::cLower(path[i]);
    if (!same) return path;
  }
  if (path.size() == base.size()) return S();
  if (oIsSep(base.back())) return path.substr(base.size());
  if (!oIsSep(path[base.size()])) return path;  // "/ab/x" does not lie in "/a"
  return path.substr(base.size() + 1);
}

template <class S>
bool IsPathValidT(const S& path, bool wildcards) {
  using C = typename S::value_type;
  using U = std::make_unsigned_t<C>;
  auto below32 = [](C c) {
    if constexpr (sizeof(C) == 1) return static_cast<signed char>(c) < 32;
    return static_cast<U>(c) < 32;
  };
  if (path.empty() || !oIsSep(path[0])) return false;
  if (path.size() > 1 && oIsSep(path.back())) return false;
  const S forbidden = fundel::sLit<C>(":\"<>|*?\t");
  S test = path;
  if (wildcards) {
    S folder, fileName;
    SplitFileT(path, &folder, &fileName);
    if (fileName.find_first_of(fundel::sLit<C>("*?")) != S::npos) {
      if (fileName.find_first_of(fundel::sLit<C>(":\"<>|\t")) != S::npos) return false;
      test = folder;
    }
  }
  if (test.find_first_of(forbidden, 1) != S::npos) return false;
  for (C c : path)
    if (below32(c)) return false;
  return true;
}

template <class S>
void ReplaceInvalidT(S& name) {
  using C = typename S::value_type;
  const S invalid = fundel::sLit<C>("/:\"<>|*?\\\t");
  for (auto& c : name)
    if (invalid.find(c) != S::npos) c = C('_');
  for (auto& c : name) {
    if (c == C(0)) break;
    bool low;
    if constexpr (sizeof(C) == 1)
      low = static_cast<signed char>(c) < 32;
    else
      low = static_cast<std::make_unsigned_t<C>>(c) < 32;
    if (low) c = C('_');
  }
}

template <class S>
bool IsExecutableT(const S& path) {
  S ext;
  SplitT<S>(path, nullptr, nullptr, &ext);
  for (auto& c : ext) c = fundel::cLower(c);
  for (const char* known : {"exe", "com", "bat", "cmd"})
    if (ext == fundel::sLit<typename S::value_type>(known)) return true;
  return false;
}

}  // namespace

void SplitPath(const std::wstring& p, std::wstring* f, std::wstring* n, std::wstring* e) { SplitT(p, f, n, e); }
void SplitPath(const wchar_t* p, std::wstring* f, std::wstring* n, std::wstring* e) { SplitT(sOf(p), f, n, e); }
void SplitPath(const std::string& p, std::string* f, std::string* n, std::string* e) { SplitT(p, f, n, e); }
void SplitPath(const char* p, std::string* f, std::string* n, std::string* e) { SplitT(sOf(p), f, n, e); }
void SplitPath(const std::wstring& p, std::wstring* f, std::wstring* fn) { SplitFileT(p, f, fn); }
void SplitPath(const wchar_t* p, std::wstring* f, std::wstring* fn) { SplitFileT(sOf(p), f, fn); }
void SplitPath(const std::string& p, std::string* f, std::string* fn) { SplitFileT(p, f, fn); }
void SplitPath(const char* p, std::string* f, std::string* fn) { SplitFileT(sOf(p), f, fn); }
void SplitPath(const std::wstring& p, std::wstring* f) { SplitT<std::wstring>(p, f, nullptr, nullptr); }
void SplitPath(const wchar_t* p, std::wstring* f) { SplitT<std::wstring>(sOf(p), f, nullptr, nullptr); }
void SplitPath(const std::string& p, std::string* f) { SplitT<std::string>(p, f, nullptr, nullptr); }
void SplitPath(const char* p, std::string* f) { SplitT<std::string>(sOf(p), f, nullptr, nullptr); }

std::wstring sNormalizeFilePath(const std::wstring& path) { return NormalizeT(path); }
std::string sNormalizeFilePath(const std::string& path) { return NormalizeT(path); }

std::wstring sAddBaseToPath(const wchar_t* b, const wchar_t* p) { return AddBaseT(sOf(b), sOf(p)); }
std::wstring sAddBaseToPath(const std::wstring& b, const std::wstring& p) { return AddBaseT(b, p); }
std::string sAddBaseToPath(const char* b, const char* p) { return AddBaseT(sOf(b), sOf(p)); }
std::string sAddBaseToPath(const std::string& b, const std::string& p) { return AddBaseT(b, p); }

std::wstring sRemoveBaseFromPath(const wchar_t* b, const wchar_t* p) { return RemoveBaseT(sOf(b), sOf(p)); }
std::wstring sRemoveBaseFromPath(const std::wstring& b, const std::wstring& p) { return RemoveBaseT(b, p); }
std::string sRemoveBaseFromPath(const char* b, const char* p) { return RemoveBaseT(sOf(b), sOf(p)); }
std::string sRemoveBaseFromPath(const std::string& b, const std::string& p) { return RemoveBaseT(b, p); }

bool oIsPathValid(const wchar_t* p, bool w) { return IsPathValidT(sOf(p), w); }
bool oIsPathValid(const std::wstring& p, bool w) { return IsPathValidT(p, w); }
bool oIsPathValid(const char* p, bool w) { return IsPathValidT(sOf(p), w); }
bool oIsPathValid(const std::string& p, bool w) { return IsPathValidT(p, w); }

void ReplaceInvalidFileChar(std::wstring& name) { ReplaceInvalidT(name); }
void ReplaceInvalidFileChar(std::string& name) { ReplaceInvalidT(name); }

bool oIsExecutable(const std::wstring& path) { return IsExecutableT(path); }
bool oIsExecutable(const std::string& path) { return IsExecutableT(path); }
