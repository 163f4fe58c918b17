// The stacks of the threads CThread starts, kept from one thread to the next.
//
// The C library maps a fresh stack for most threads (its cache holds only a
// few stacks of the default size), returns every stack's pages to the system
// when its thread ends and unmaps the stacks beyond its cache. With many
// threads of a process running, each of these changes of the memory map stops
// the process's other threads on their cores (TLB shoot-downs), and the next
// thread faults its stack pages in again. Here a thread runs on a stack of
// our own, of the default size with a guard page below it; once the thread
// has ended (found by a join that does not wait), its stack with the pages it
// touched is the next thread's.
#pragma once

#include <pthread.h>

#include <cstddef>

namespace fundel_threads {

// Creates a thread on a kept stack, or on a new one when none is free, as
// pthread_create does (its result: 0 or an error number). The thread is
// joinable and must be neither joined nor detached by the caller: the keeper
// joins it once it has ended.
int iCreateThreadOnKeptStack(pthread_t* thread, void* (*entry)(void*), void* argument);

// False in builds under ThreadSanitizer, whose check of ended threads left
// unjoined would take the keeper's late joins for leaks: there each thread
// runs on a stack of the C library's and is detached at once.
bool oKeepsThreadStacks();

// The stacks kept free for the next threads, after the ended threads were
// joined (for the tests).
std::size_t uFreeKeptStacks();

}  // namespace fundel_threads
