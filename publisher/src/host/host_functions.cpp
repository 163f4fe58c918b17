// Functions for host programs.
#include "pressel/host.h"

std::wstring sGetPublisherName(const SPublish& job) {
  if (job.eEnviron == PUBENV_KORLA) return job.oIsKORLAPubChecker() ? L"KORLAPubChecker" : L"KORLA Quirevo";
  return L"Veltrona\u00AE Quirevo";
}
