// Parsers behind the machine information, open to tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The computer name from a host name: its first label, cut to the 15
// characters of a NetBIOS name; empty for an empty host name.
std::string sComputerNameFromHost(std::string_view host);
// The DNS domain: the host name after its first ".", else the "domain" entry
// of resolv.conf text; empty when neither has one.
std::string sDnsDomainFrom(std::string_view host, std::string_view resolvConf);

struct SMemCounters {
  std::uint64_t uWorkingSet;  // bytes
  std::uint64_t uPeakWorkingSet;
};
// VmRSS and VmHWM of /proc/<pid>/status text.
std::optional<SMemCounters> oParseProcStatus(std::string_view status);
// "Memory-Usage: <working set KiB>/<peak KiB>".
std::string sFormatMemUsage(const SMemCounters& counters);
// The processors a CPU quota of cgroup v2 "cpu.max" text ("QUOTA PERIOD" or
// "max PERIOD") allows, rounded up; 0 when the text sets no quota.
unsigned uProcessorsOfCpuMax(std::string_view cpuMax);
