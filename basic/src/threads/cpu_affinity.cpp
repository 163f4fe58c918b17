/*
 * Restricts the calling thread to a CPU set without one given CPU, which stays in when the set
 * holds no other.
 */
#include "fundel/cpu_affinity.h"

int iCurrentCpu() { return sched_getcpu(); }

bool oMoveThreadOffCpu(const cpu_set_t& allowed, int cpu) {
  cpu_set_t mask = allowed;
  if (cpu >= 0 && cpu < CPU_SETSIZE && CPU_ISSET(cpu, &mask) && CPU_COUNT(&mask) > 1) CPU_CLR(cpu, &mask);
  return sched_setaffinity(0, sizeof mask, &mask) == 0;
}

bool oMoveThreadOffCpu(int cpu) {
  cpu_set_t mine;
  return sched_getaffinity(0, sizeof mine, &mine) == 0 && oMoveThreadOffCpu(mine, cpu);
}
