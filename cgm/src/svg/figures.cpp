// The cache of converted SVG figures.
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "metafold/svg_figures.h"

namespace metafold_svg_figures {

// What tells a rewritten file: its size and modification time.
struct SFileStamp {
  std::uintmax_t uSize = 0;
  std::filesystem::file_time_type time{};
  // Both members must match, so a rewrite that keeps the size is still noticed when the time
  // differs.
  bool operator==(const SFileStamp&) const = default;
};

bool oStamp(const std::string& path, SFileStamp& stamp) {
  // The error_code overloads report a missing or unreadable file as false and do not throw. On
  // false the stamp may be half filled and must not be used.
  std::error_code error;
  stamp.uSize = std::filesystem::file_size(path, error);
  if (error) return false;
  stamp.time = std::filesystem::last_write_time(path, error);
  return !error;
}

// One spelling per file: absolute and without "." and ".." steps.
std::string sKey(const std::string& path) {
  std::error_code error;
  // If no absolute path can be formed, the path is used as given. Normalising works on the text
  // alone: "/a/./b/../c.svg" becomes "/a/c.svg", but two symbolic links to one file remain two
  // keys.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// The entry stays in the map while its document is lent. That empty place is how Return knows the
// document is still wanted.
struct SEntry {
  CXmlDocument document;  // null while lent
  SFileStamp stamp;
};

}  // namespace metafold_svg_figures

// The mutex guards the entries. The counter is atomic, so uGetServed can read it without the lock.
struct CSvgFigureCache::SImpl {
  std::mutex mutex;
  std::map<std::string, metafold_svg_figures::SEntry> entries;
  std::atomic<std::uint64_t> uServed{0};
};

// Clears the source's cache pointer so that only the new loan gives the document back.
CSvgFigureCache::CLoan::CLoan(CLoan&& other) noexcept
    : mpCache(std::exchange(other.mpCache, nullptr)), msKey(std::move(other.msKey)),
      mDocument(std::move(other.mDocument)) {}

// Gives the document back at the end of the loan. An empty or moved-from loan does nothing.
CSvgFigureCache::CLoan::~CLoan() {
  if (mpCache && mDocument) mpCache->Return(msKey, std::move(mDocument));
}

CSvgFigureCache& CSvgFigureCache::rGet() {
  static CSvgFigureCache cache;
  return cache;
}

CSvgFigureCache::CSvgFigureCache() : mpImpl(std::make_unique<SImpl>()) {}
CSvgFigureCache::~CSvgFigureCache() = default;

void CSvgFigureCache::Keep(const std::string& path, CXmlDocument document) {
  using namespace metafold_svg_figures;
  SImpl& impl = *mpImpl;
  std::string key = sKey(path);
  SFileStamp stamp;
  // The stamp is read before the lock is taken, so file access does not hold up other threads.
  const bool kept = document && oStamp(key, stamp);
  std::lock_guard lock(impl.mutex);
  // A null document or a file that cannot be stamped also removes what was kept under this key
  // before.
  if (!kept) {
    impl.entries.erase(key);
    return;
  }
  impl.entries[std::move(key)] = SEntry{std::move(document), stamp};
}

CSvgFigureCache::CLoan CSvgFigureCache::Lend(const std::string& path) {
  using namespace metafold_svg_figures;
  SImpl& impl = *mpImpl;
  std::string key = sKey(path);
  SFileStamp stamp;
  const bool found = oStamp(key, stamp);
  std::lock_guard lock(impl.mutex);
  auto entry = impl.entries.find(key);
  // A document that is already lent counts as not found, so two callers never hold the same one.
  if (entry == impl.entries.end() || !entry->second.document) return CLoan();
  // The file has changed or gone since Keep, so the entry is dropped and the caller has to convert
  // again.
  if (!found || !(entry->second.stamp == stamp)) {
    impl.entries.erase(entry);
    return CLoan();
  }
  ++impl.uServed;
  // Leaves a null document behind, which marks the entry as lent.
  return CLoan(this, std::move(key), std::exchange(entry->second.document, CXmlDocument()));
}

void CSvgFigureCache::Return(const std::string& key, CXmlDocument document) {
  SImpl& impl = *mpImpl;
  std::lock_guard lock(impl.mutex);
  // Kept again or dropped while it was lent: the newer state stands.
  auto entry = impl.entries.find(key);
  // The stamp from Keep is left as it is, so the next Lend still compares the file with the state
  // that was converted.
  if (entry != impl.entries.end() && !entry->second.document) entry->second.document = std::move(document);
}

void CSvgFigureCache::Clear() {
  SImpl& impl = *mpImpl;
  std::lock_guard lock(impl.mutex);
  // Documents out on loan stay valid. When they come back, Return finds no entry and lets them go.
  impl.entries.clear();
}

std::uint64_t CSvgFigureCache::uGetServed() const { return mpImpl->uServed.load(); }
