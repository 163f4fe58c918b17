// Computer, domain and user names, memory and processors, from Linux.
#include "text_machine.h"

#include <malloc.h>
#include <pwd.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "fundel/convert.h"
#include "fundel/machine.h"
#include "win/utf8.h"

namespace {

constexpr const char* kUnknown = "Unknown";

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The host name as UTF-8; empty when it cannot be read.
std::string hostName() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return {};
  return buf;
}

std::string computerNameUtf8() {
  std::string name = sComputerNameFromHost(hostName());
  return name.empty() ? kUnknown : name;
}

std::string dnsDomainUtf8() { return sDnsDomainFrom(hostName(), readFile("/etc/resolv.conf")); }

// The effective user's login name as UTF-8, at most 256 characters.
std::string userNameUtf8() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd pw{};
  passwd* result = nullptr;
  if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result || !pw.pw_name) return kUnknown;
  std::string name = pw.pw_name;
  if (name.empty() || sUtf8ToUtf16(name).size() > 256) return kUnknown;
  return name;
}

std::optional<SMemCounters> selfCounters() { return oParseProcStatus(readFile("/proc/self/status")); }

std::string_view trimField(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The value in kB of a "Name:   1234 kB" line, in bytes.
std::optional<std::uint64_t> kiloBytes(std::string_view line) {
  std::string_view v = trimField(line);
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end == v.data()) return std::nullopt;
  return value * 1024;
}

}  // namespace

std::string sComputerNameFromHost(std::string_view host) {
  std::string_view label = host.substr(0, host.find('.'));
  // Cut on a whole UTF-8 character so the name stays valid text.
  std::wstring wide = sUtf8ToUtf16(label);
  if (wide.size() > 15) wide.resize(15);
  if (!wide.empty() && wide.back() >= 0xD800 && wide.back() <= 0xDBFF) wide.pop_back();
  return sUtf16ToUtf8(wide);
}

std::string sDnsDomainFrom(std::string_view host, std::string_view resolvConf) {
  std::size_t dot = host.find('.');
  if (dot != std::string_view::npos && dot + 1 < host.size()) return std::string(host.substr(dot + 1));
  std::string domain;
  while (!resolvConf.empty()) {
    std::size_t eol = resolvConf.find('\n');
    std::string_view line = trimField(resolvConf.substr(0, eol));
    resolvConf.remove_prefix(eol == std::string_view::npos ? resolvConf.size() : eol + 1);
    if (line.substr(0, 6) == "domain" && line.size() > 6 && (line[6] == ' ' || line[6] == '\t')) {
      std::string_view value = trimField(line.substr(7));
      domain = std::string(value.substr(0, value.find_first_of(" \t")));  // the last entry wins
    }
  }
  if (domain.size() > 255) domain.clear();
  return domain;
}

std::optional<SMemCounters> oParseProcStatus(std::string_view status) {
  std::optional<std::uint64_t> rss, hwm;
  while (!status.empty()) {
    std::size_t eol = status.find('\n');
    std::string_view line = status.substr(0, eol);
    status.remove_prefix(eol == std::string_view::npos ? status.size() : eol + 1);
    if (line.starts_with("VmRSS:")) rss = kiloBytes(line.substr(6));
    else if (line.starts_with("VmHWM:")) hwm = kiloBytes(line.substr(6));
  }
  if (!rss || !hwm) return std::nullopt;
  return SMemCounters{*rss, *hwm};
}

std::string sFormatMemUsage(const SMemCounters& counters) {
  return "Memory-Usage: " + std::to_string(counters.uWorkingSet / 1024) + "/" +
         std::to_string(counters.uPeakWorkingSet / 1024);
}

std::string sGetComputerNameA() { return sUtf8ToLatin1(computerNameUtf8()); }
std::wstring sGetComputerNameW() { return sUtf8ToUtf16(computerNameUtf8()); }
std::string sGetComputerDnsDomainA() { return sUtf8ToLatin1(dnsDomainUtf8()); }
std::wstring sGetComputerDnsDomainW() { return sUtf8ToUtf16(dnsDomainUtf8()); }
std::string sGetComputerWinDomainA() { return {}; }
std::wstring sGetComputerWinDomainW() { return {}; }
std::string sGetUserNameA() { return sUtf8ToLatin1(userNameUtf8()); }
std::wstring sGetUserNameW() { return sUtf8ToUtf16(userNameUtf8()); }

std::string sGetMemUsageInfo() {
  auto counters = selfCounters();
  return counters ? sFormatMemUsage(*counters) : std::string();
}

DWORD uGetMemUsage() {
  auto counters = selfCounters();
  return counters ? static_cast<DWORD>(counters->uWorkingSet & 0xFFFFFFFFu) : 0;
}

// The resident free memory is taken as the working set beyond the heap's
// blocks in use (in the arenas and mapped on their own): free memory never
// touched (a worker heap's reserve) costs nothing and is not counted.
bool oReturnFreedHeap(std::size_t limit) {
  const auto counters = selfCounters();
  // The heap's figures walk its free lists: not asked when the working set
  // is too small to hold that much freed memory.
  if (!counters || counters->uWorkingSet <= limit) return false;
  const struct mallinfo2 heap = mallinfo2();
  const std::uint64_t used = heap.uordblks + heap.hblkhd;
  if (counters->uWorkingSet <= used + limit) return false;
  return malloc_trim(0) != 0;
}

namespace {
// Kept: a thread's freed memory stays in its heap for its next blocks (a
// worker's blocks freed and made again for each item are not given back and
// faulted in again each time), and a new heap is made writable whole at once
// (the pad reaches the heap's largest size), not a few pages at each growth:
// each such change takes the address space's lock and held the other
// workers' page faults by the thousand.
constexpr int kMappedFrom = 64 << 20;
constexpr int kKeptTrimThreshold = 256 << 20;
constexpr int kKeptTopPad = 64 << 20;
// At a worker's end: the reserve its heap keeps for the next phase's worker.
constexpr int kEndTopPad = 256 << 10;
// A free of at least this much makes the C library trim the heap it frees
// into (the freeing thread's own here).
constexpr std::size_t kTrimmingFree = 128 << 10;
std::mutex gWorkerHeapGuard;
std::atomic<bool> goWorkerHeap{false};

// The settings are the process's: lowered only while this thread frees a
// block of its own heap, which trims that heap down to the reserve. A free
// on another thread in that moment may trim its heap as well, nothing else.
void ReturnThreadHeap() {
  std::lock_guard<std::mutex> lock(gWorkerHeapGuard);
  mallopt(M_TRIM_THRESHOLD, kEndTopPad);
  mallopt(M_TOP_PAD, kEndTopPad);
  void* volatile block = std::malloc(kTrimmingFree);
  std::free(block);
  mallopt(M_TRIM_THRESHOLD, kKeptTrimThreshold);
  mallopt(M_TOP_PAD, kKeptTopPad);
}

// Made first on a worker thread, so it ends after the thread's other state.
struct SWorkerHeapReturn {
  bool oAtEnd = false;
  ~SWorkerHeapReturn() {
    if (oAtEnd) ReturnThreadHeap();
  }
};
thread_local SWorkerHeapReturn gWorkerHeapReturn;
}  // namespace

void UseWorkerHeapSettings() {
  std::lock_guard<std::mutex> lock(gWorkerHeapGuard);
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  mallopt(M_TRIM_THRESHOLD, kKeptTrimThreshold);
  mallopt(M_TOP_PAD, kKeptTopPad);
  goWorkerHeap = true;
}

void ArmWorkerHeapReturn() { gWorkerHeapReturn.oAtEnd = false; }
void ReturnWorkerHeapAtEnd() { gWorkerHeapReturn.oAtEnd = goWorkerHeap; }

// A thread takes a heap that no thread holds with its first block (one an
// ended thread left, while there are such), each thread another one. Beyond
// those heaps a thread makes a new one, which costs it one mapping.
void ReturnLeftHeaps(unsigned threads) {
  if (!goWorkerHeap) return;
  struct SGate {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t uHolding = 0, uReturned = 0;
    bool oLowered = false;
  } gate;
  auto returnHeap = [&gate] {
    void* volatile first = std::malloc(1);
    std::free(first);
    std::unique_lock lock(gate.mutex);
    ++gate.uHolding;
    gate.changed.notify_all();
    gate.changed.wait(lock, [&gate] { return gate.oLowered; });
    lock.unlock();
    void* volatile block = std::malloc(kTrimmingFree);
    std::free(block);
    lock.lock();
    ++gate.uReturned;
    gate.changed.notify_all();
  };
  std::vector<std::thread> returners;
  returners.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    try {
      returners.emplace_back(returnHeap);
    } catch (const std::system_error&) {
      break;  // fewer heaps are given back
    }
  }
  {
    // The settings lowered once for all the threads' frees, which trim
    // their heaps side by side.
    std::lock_guard settings(gWorkerHeapGuard);
    std::unique_lock lock(gate.mutex);
    gate.changed.wait(lock, [&] { return gate.uHolding == returners.size(); });
    mallopt(M_TRIM_THRESHOLD, kEndTopPad);
    mallopt(M_TOP_PAD, kEndTopPad);
    gate.oLowered = true;
    gate.changed.notify_all();
    gate.changed.wait(lock, [&] { return gate.uReturned == returners.size(); });
    mallopt(M_TRIM_THRESHOLD, kKeptTrimThreshold);
    mallopt(M_TOP_PAD, kKeptTopPad);
  }
  for (std::thread& returner : returners) returner.join();
}

namespace {
// The process's heaps, the main one with them, as the C library lists them;
// 0 when it does not.
unsigned uHeapCount() {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&text, &size);
  if (stream == nullptr) return 0;
  const bool listed = malloc_info(0, stream) == 0;
  std::fclose(stream);
  unsigned count = 0;
  const std::string_view listing = listed ? std::string_view(text, size) : std::string_view();
  for (std::size_t at = listing.find("<heap nr="); at != std::string_view::npos; at = listing.find("<heap nr=", at + 1))
    ++count;
  std::free(text);
  return count;
}

// One thread for each heap but the main one: the threads that hold heaps
// now take new ones. Without the memory for the threads' list none starts.
void ReturnAllLeftHeaps() {
  const unsigned heaps = uHeapCount();
  try {
    if (heaps > 1) ReturnLeftHeaps(heaps - 1);
  } catch (const std::bad_alloc&) {  // the process's end frees them
  }
}
}  // namespace

void ReturnLeftHeapsAside() {
  if (!goWorkerHeap) return;
  try {
    std::thread(ReturnAllLeftHeaps).detach();
  } catch (const std::system_error&) {  // the process's end frees them
  }
}

unsigned uProcessorsOfCpuMax(std::string_view cpuMax) {
  cpuMax = trimField(cpuMax.substr(0, cpuMax.find('\n')));
  std::size_t space = cpuMax.find(' ');
  if (space == std::string_view::npos) return 0;
  std::string_view quotaText = cpuMax.substr(0, space), periodText = trimField(cpuMax.substr(space + 1));
  std::uint64_t quota = 0, period = 0;
  if (std::from_chars(quotaText.data(), quotaText.data() + quotaText.size(), quota).ec != std::errc() ||
      std::from_chars(periodText.data(), periodText.data() + periodText.size(), period).ec != std::errc() ||
      quota == 0 || period == 0)
    return 0;
  return static_cast<unsigned>((quota + period - 1) / period);
}

namespace {
// The processors of the affinity mask (taskset, cpusets); 0 when unreadable.
unsigned uAffinityProcessors() {
  long configured = sysconf(_SC_NPROCESSORS_CONF);
  std::size_t count = configured > 0 ? static_cast<std::size_t>(configured) : 1024;
  for (int attempt = 0; attempt < 4; ++attempt, count *= 4) {
    cpu_set_t* set = CPU_ALLOC(count);
    if (!set) return 0;
    std::size_t size = CPU_ALLOC_SIZE(count);
    CPU_ZERO_S(size, set);
    int done = sched_getaffinity(0, size, set);
    unsigned result = done == 0 ? static_cast<unsigned>(CPU_COUNT_S(size, set)) : 0;
    CPU_FREE(set);
    if (done == 0) return result;
    if (errno != EINVAL) return 0;
  }
  return 0;
}
}  // namespace

DWORD uGetNumberOfProcessors() {
  long online = sysconf(_SC_NPROCESSORS_ONLN);
  unsigned count = online > 0 ? static_cast<unsigned>(online) : 1;
  if (unsigned affinity = uAffinityProcessors(); affinity > 0 && affinity < count) count = affinity;
  if (unsigned quota = uProcessorsOfCpuMax(readFile("/sys/fs/cgroup/cpu.max")); quota > 0 && quota < count)
    count = quota;
  return static_cast<DWORD>(count);
}
