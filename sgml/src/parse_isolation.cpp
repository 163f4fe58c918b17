#include "parse_isolation.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <clocale>
#include <cstddef>
#include <exception>
#include <locale.h>
#include <thread>

#include "fundel/exception.h"
#include "fundel/message_ids.h"

namespace parsimo_detail {
namespace {

thread_local bool tlbIsolated = false;

#if defined(__x86_64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kAuditArch = 0;
#endif

// From here on this thread's socket() fails with EACCES: entity and DTD
// references can reach no network.
bool oDenySockets() {
  if (kAuditArch == 0) return false;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_STMT(BPF_ALU | BPF_AND | BPF_K, ~0x40000000u),  // x32 numbers too
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
}

// The helper thread's locale: "C" messages, so that no message catalogue is
// consulted and the parser's messages stay English whatever the user's
// locale (and LANGUAGE); Unicode character classes and case mapping.
locale_t hEnglishLocale() {
  static locale_t locale = [] {
    locale_t base = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!base) return base;
    locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", base);
    return unicode ? unicode : base;
  }();
  return locale;
}

}  // namespace

std::recursive_mutex& rParseLock() {
  static std::recursive_mutex lock;
  return lock;
}

void RunIsolated(const std::function<void()>& body) {
  if (tlbIsolated) {
    body();
    return;
  }
  std::exception_ptr failure;
  bool isolated = false;
  std::thread worker([&] {
    if (!oDenySockets()) return;
    isolated = true;
    tlbIsolated = true;
    if (locale_t english = hEnglishLocale()) uselocale(english);
    std::lock_guard<std::recursive_mutex> guard(rParseLock());
    try {
      body();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  worker.join();
  if (!isolated)
    throw CVXExceptionW(fundel_msg::kParserError, std::wstring(L"the parser cannot be run without network access"), eLogError);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace parsimo_detail
