// The process-wide "C" locale of number formatting and parsing, created when
// the library loads and freed when it unloads.
#pragma once

#include <locale.h>

locale_t hCNumericLocale();
