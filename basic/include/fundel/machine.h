// The machine, the user, memory and processors. Asked anew on every call;
// a failure gives the fixed fallback of each function, never an error.
#pragma once

#include <cstddef>
#include <string>

#include "win/types.h"

// The host name's first label, at most 15 characters; "Unknown" on failure.
std::string sGetComputerNameA();
std::wstring sGetComputerNameW();
// The DNS domain of the computer; empty when it has none.
std::string sGetComputerDnsDomainA();
std::wstring sGetComputerDnsDomainW();
// The Windows domain joined; always empty here (no such membership).
std::string sGetComputerWinDomainA();
std::wstring sGetComputerWinDomainW();
// The user name of the effective user; "Unknown" on failure.
std::string sGetUserNameA();
std::wstring sGetUserNameW();
// "Memory-Usage: <working set KiB>/<peak KiB>"; empty when unreadable.
std::string sGetMemUsageInfo();
// Working set in bytes, low 32 bits; 0 when unreadable.
DWORD uGetMemUsage();
// The freed heap memory that may stay resident for the next blocks.
inline constexpr std::size_t kFreedHeapKept = std::size_t{256} << 20;
// Gives the pages of freed heap memory back to the system when more than
// limit bytes of it are resident (all threads' arenas together); true when
// it did. The heap keeps what a thread frees for its next blocks, which
// suits work of many like items, but the trees of a large module freed by
// one step's worker would stay resident beside the next step's.
bool oReturnFreedHeap(std::size_t limit = kFreedHeapKept);
// The heap settings of a process whose phases run many workers at once:
// large blocks stay in the heap (not mapped and unmapped each time) and the
// free memory at the top of a thread's heap is kept for the thread's next
// blocks. Other processes keep the C library's own settings.
void UseWorkerHeapSettings();
// Under those settings, a pool's worker thread gives the free memory at the
// top of its heap back to the system when it ends, down to a small reserve
// and after its thread state (kept buffers, compressors) is freed:
// ArmWorkerHeapReturn at its start, before it makes such state;
// ReturnWorkerHeapAtEnd when it found no more items and others worked beside
// it. The next phase's workers take over the ended ones' heaps, each as it
// finds it: kept whole, every heap held the most any phase's worker needed
// of it, the run's heaps together about twice what the run had in use at its
// peak.
void ArmWorkerHeapReturn();
void ReturnWorkerHeapAtEnd();
// Under those settings: gives the free memory at the top of the heaps that
// no thread holds (the ones ended threads left for the next ones) back to
// the system, down to the reserve, on as many threads of its own started
// together, each taking one such heap; returns when they are done. A thread
// that takes such a heap later grows it again.
void ReturnLeftHeaps(unsigned threads);
// The same on a thread that nobody waits for, for a process that needs
// little more of its heaps: its end then has that much less to release.
void ReturnLeftHeapsAside();
// Logical processors this process may use: those online, limited by its
// affinity mask (taskset, cpusets) and a cgroup CPU quota; at least 1.
DWORD uGetNumberOfProcessors();
