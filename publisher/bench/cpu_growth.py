#!/usr/bin/env python3
"""The CPU of publishing runs at several core counts by cause, and what each
cause grew by from the first run to the others.

Input: perf script -F ip,sym,dso of runs recorded with call chains, one file per
core count. A sample goes to the first cause of the table that a function
of its chain matches (so a page fault in work done again on every worker
counts as that work); the rest is the work itself.
  cpu_growth.py FREQUENCY TOP CORES CHAINS [CORES CHAINS...]
"""
import collections
import sys

# (cause, parts of function names); the first cause matched wins.
CAUSES = [
    ("style sheet compiles", ["CompileSheet", "xsltParseStylesheet"]),
    ("style sheets freed", ["CXslSheetCache::Clear", "xsltFreeStylesheet"]),
    ("thread starts", ["pthread_create", "kernel_clone"]),
    ("thread ends", ["do_exit", "__call_tls_dtors", "tcache_thread_shutdown", "arena_thread_freeres"]),
    ("heap given back", ["__x64_sys_madvise", "__x64_sys_munmap", "__x64_sys_brk", "malloc_trim"]),
    ("page faults", ["asm_exc_page_fault"]),
    ("futex calls", ["do_futex"]),
    ("file creation", ["do_tmpfile", "__ext4_new_inode"]),
    ("other system calls", ["entry_SYSCALL_64"]),
    ("heap functions", ["malloc", "_int_free", "cfree", "unlink_chunk", "sysmalloc", "realloc", "calloc",
                        "operator new", "operator delete", "__libc_free"]),
]
REST = "the work itself"
# Where every chain starts: listed by no growth.
ROOTS = {"clone3", "start_thread", "[unknown]", "_start", "__libc_start_main", "__libc_start_call_main", "main",
         "(anonymous namespace)::pThreadEntry", "__pthread_once_slow"}


def chains(path):
    """The call chains of the samples, innermost function first."""
    chain = []
    for line in open(path, encoding="utf-8", errors="replace"):
        if not line.strip():
            if chain:
                yield chain
            chain = []
        elif line[0].isspace():
            parts = line.split(None, 1)  # the address, then the function and its library
            chain.append(parts[1].strip() if len(parts) > 1 else "?")
    if chain:
        yield chain


def cause(chain):
    for name, parts in CAUSES:
        if any(part in function for function in chain for part in parts):
            return name
    return REST


def profile(path):
    """Samples by cause and by function with its callees."""
    by_cause, by_function, rest_by_library = collections.Counter(), collections.Counter(), collections.Counter()
    for chain in chains(path):
        functions = [f.rsplit(" (", 1)[0] for f in chain]
        libraries = [f.rsplit(" (", 1)[1].rstrip(")").rsplit("/", 1)[-1] if " (" in f else "?" for f in chain]
        name = cause(functions)
        by_cause[name] += 1
        if name == REST:
            rest_by_library[libraries[0]] += 1
        for function in set(functions) - ROOTS:
            if not function.startswith("std::__future_base"):
                by_function[function] += 1
    return by_cause, by_function, rest_by_library


def main():
    ms = 1000.0 / float(sys.argv[1])
    top = int(sys.argv[2])
    runs = [(sys.argv[i], profile(sys.argv[i + 1])) for i in range(3, len(sys.argv) - 1, 2)]
    first_cores, (first_causes, first_functions, first_rest) = runs[0]
    print("CPU ms by cause (growth against %s cores):" % first_cores)
    print("  %-22s" % "cores" + "".join("%16s" % cores for cores, _ in runs))
    for name in [n for n, _ in CAUSES] + [REST, "all"]:
        row = []
        for _, (causes, _, _) in runs:
            samples = sum(causes.values()) if name == "all" else causes[name]
            base = sum(first_causes.values()) if name == "all" else first_causes[name]
            row.append("%8.1f %+7.1f" % (samples * ms, (samples - base) * ms))
        print("  %-22s" % name + "".join("%16s" % cell for cell in row))
    for cores, (_, functions, rest) in runs[1:]:
        print("%s by library, %s against %s cores (ms):" % (REST, cores, first_cores))
        for library in sorted(rest, key=lambda l: rest[l] - first_rest[l], reverse=True)[:10]:
            print("  %8.1f %8.1f %+8.1f  %s" % (first_rest[library] * ms, rest[library] * ms,
                                               (rest[library] - first_rest[library]) * ms, library))
        print("functions whose CPU with their callees grew the most, %s against %s cores (ms):" % (cores, first_cores))
        growth = sorted(functions, key=lambda f: functions[f] - first_functions[f], reverse=True)
        for function in growth[:top]:
            print("  %8.1f %8.1f %+8.1f  %s" % (first_functions[function] * ms, functions[function] * ms,
                                               (functions[function] - first_functions[function]) * ms,
                                               function[:110]))


if __name__ == "__main__":
    main()
