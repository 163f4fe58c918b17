// The processors a thread runs on.
#pragma once

#include <sched.h>

// The processor the calling thread runs on now; -1 when that is not known.
int iCurrentCpu();
// Lets the calling thread run on the processors of allowed but cpu, unless
// cpu is none of them or the only one (then on all of allowed; -1: none to
// keep off). False when the thread could not be moved: it runs where it ran.
bool oMoveThreadOffCpu(const cpu_set_t& allowed, int cpu);
// The same with the processors the calling thread may run on now.
bool oMoveThreadOffCpu(int cpu);
