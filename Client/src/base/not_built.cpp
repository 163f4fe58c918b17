#include "quillon/base/not_built.h"

#include <cstdio>

void WarnNotBuiltYet(const char* name) { std::fprintf(stderr, "warning: %s: not built yet\n", name); }
