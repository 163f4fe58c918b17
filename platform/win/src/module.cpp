/*
 * Keeps the loaded modules and the main program's texts in one registry behind a reader-writer
 * lock, and answers handle and text lookups from it. Registration indexes the caller's rows by id
 * and stores pointers to them, not copies; a lookup finds the row, picks the language and copies
 * the text out while it holds the lock. A neutral lookup takes its languages from a thread-local
 * value and the locale environment, which the lock does not cover.
 */
#include "win/module.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "win/utf8.h"

struct HINSTANCE__ {
  std::string windowsName;
  std::string linuxName;
  std::unordered_map<DWORD, const SStringTableRow*> rows;
};

namespace {

struct SModuleRegistry {
  std::vector<HINSTANCE> modules;
  std::unordered_map<DWORD, const SStringTableRow*> mainRows;
};

// Heap-held and freed when empty, so that no destructor order at process exit
// can leave a library's unload with a destroyed registry.
// Text and module lookups share it; registrations take it alone.
std::shared_mutex gRegistryLock;
SModuleRegistry* gpRegistry = nullptr;

// Creates the registry on first use. It may write gpRegistry, so the caller must hold
// gRegistryLock exclusively.
SModuleRegistry& registry() {
  if (!gpRegistry) gpRegistry = new SModuleRegistry;
  return *gpRegistry;
}

// Called after a removal, under the exclusive lock. Main rows alone, or one module alone, keep the
// registry alive.
void freeIfEmpty() {
  if (gpRegistry && gpRegistry->modules.empty() && gpRegistry->mainRows.empty()) {
    delete gpRegistry;
    gpRegistry = nullptr;
  }
}

std::unordered_map<DWORD, const SStringTableRow*> indexRows(std::span<const SStringTableRow> rows) {
  std::unordered_map<DWORD, const SStringTableRow*> index;
  index.reserve(rows.size());
  // When an id occurs twice, emplace keeps the first row.
  for (const auto& row : rows) index.emplace(row.uId, &row);
  return index;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // The unsigned char parameters matter: tolower is undefined for the negative values a
           // plain char can hold.
           return std::tolower(x) == std::tolower(y);
         });
}

// Takes either separator: "lib/Fundel64.dll" gives "Fundel64.dll", and a name that ends in a
// separator gives an empty one.
std::string_view baseName(std::string_view name) {
  auto pos = name.find_last_of("/\\");
  return pos == std::string_view::npos ? name : name.substr(pos + 1);
}

// A language without a column gives null, which lookupExact reports as no text.
const wchar_t* textOf(const SStringTableRow& row, LANGID langId) {
  switch (langId) {
    case LANG_ID_GERMAN: return row.pcGerman;
    case LANG_ID_ENGLISH: return row.pcEnglish;
    default: return nullptr;
  }
}

bool lookupExact(HINSTANCE module, LANGID langId, DWORD id, std::wstring& text) {
  std::shared_lock lock(gRegistryLock);
  if (!gpRegistry) return false;
  // A non-null handle is followed without a search of the registry, so it must still be
  // registered.
  const auto& rows = module ? module->rows : gpRegistry->mainRows;
  auto it = rows.find(id);
  if (it == rows.end()) return false;
  const wchar_t* pc = textOf(*it->second, langId);
  // Failing here leaves the caller's text unchanged.
  if (!pc || !*pc) return false;
  text.assign(pc);
  return true;
}

thread_local LCID gThreadLocale = 0;
thread_local LANGID gThreadUILanguage = 0;

// The first variable that is set and not empty wins, so an empty LC_ALL lets LC_MESSAGES or LANG
// decide.
std::string localeEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

HINSTANCE RegisterModule(std::string_view windowsName, std::string_view linuxName,
                         std::span<const SStringTableRow> rows) {
  // Built before the lock is taken, so that readers wait just for the insertion.
  auto* module = new HINSTANCE__{std::string(windowsName), std::string(linuxName), indexRows(rows)};
  std::lock_guard lock(gRegistryLock);
  registry().modules.push_back(module);
  return module;
}

void UnregisterModule(HINSTANCE module) {
  if (!module) return;
  std::lock_guard lock(gRegistryLock);
  if (!gpRegistry) return;
  auto& modules = gpRegistry->modules;
  auto it = std::find(modules.begin(), modules.end(), module);
  // A handle that is not in the list is ignored and not deleted.
  if (it == modules.end()) return;
  modules.erase(it);
  delete module;
  freeIfEmpty();
}

void SetMainStringTable(std::span<const SStringTableRow> rows) {
  std::lock_guard lock(gRegistryLock);
  if (rows.empty()) {
    if (gpRegistry) gpRegistry->mainRows.clear();
    freeIfEmpty();
    return;
  }
  registry().mainRows = indexRows(rows);
}

HINSTANCE GetModuleHandleA(const char* name) {
  if (!name) return nullptr;
  std::string_view wanted = baseName(name);
  std::shared_lock lock(gRegistryLock);
  if (!gpRegistry) return nullptr;
  for (HINSTANCE module : gpRegistry->modules) {
    // If two modules share a name, the one registered first is found.
    if (equalNoCase(wanted, module->windowsName) || equalNoCase(wanted, module->linuxName)) return module;
  }
  return nullptr;
}

HINSTANCE GetModuleHandleW(const wchar_t* name) {
  if (!name) return nullptr;
  // The temporary UTF-8 string lives until the whole expression ends, so the pointer stays valid
  // during the call.
  return GetModuleHandleA(sUtf16ToUtf8(name).c_str());
}

std::string sGetModuleWindowsName(HINSTANCE module) {
  if (!module) return {};
  std::shared_lock lock(gRegistryLock);
  return module->windowsName;
}

std::string sGetModuleLinuxName(HINSTANCE module) {
  if (!module) return {};
  std::shared_lock lock(gRegistryLock);
  return module->linuxName;
}

bool oLoadModuleString(HINSTANCE module, LANGID langId, DWORD id, std::wstring& text) {
  if (langId != LANG_ID_NEUTRAL) return lookupExact(module, langId, id, text);
  // With no thread language and LANG=fr_FR, the 0 is skipped, 1036 finds no text, and English is
  // tried before German.
  for (LANGID candidate : {GetThreadUILanguage(), GetUserDefaultUILanguage(), LANG_ID_ENGLISH, LANG_ID_GERMAN}) {
    if (candidate != LANG_ID_NEUTRAL && lookupExact(module, candidate, id, text)) return true;
  }
  return false;
}

void SetThreadLocale(LCID locale) { gThreadLocale = locale; }
LCID GetThreadLocale() { return gThreadLocale; }
void SetThreadUILanguage(LANGID language) { gThreadUILanguage = language; }
LANGID GetThreadUILanguage() { return gThreadUILanguage; }

LANGID GetUserDefaultUILanguage() {
  std::string env = localeEnvironment();
  if (env.rfind("de", 0) == 0) return LANG_ID_GERMAN;
  if (env.rfind("fr", 0) == 0) return LANG_ID_FRENCH;
  return LANG_ID_ENGLISH;
}

std::wstring sGetUserDefaultLocaleName() {
  std::string env = localeEnvironment();
  // "de_DE.UTF-8@euro" -> "de-DE"
  std::string name = env.substr(0, env.find_first_of(".@"));
  // The encoding is already cut off here, so "C.UTF-8" arrives as "C" and gives en-US.
  if (name.size() < 2 || name == "C" || name == "POSIX") return L"en-US";
  std::replace(name.begin(), name.end(), '_', '-');
  return sUtf8ToUtf16(name);
}
