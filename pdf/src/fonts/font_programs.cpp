// The font programs compiled into the library.
#include "fonts/font_programs.h"

namespace {
#include "fonts/font_programs.inc"

// The records come from the included file; a program is found only if it is listed here too.
const SFolivoProgram* const kFolivoPrograms[] = {&kFolivoInfo1000, &kFolivoInfo1001, &kFolivoInfo1002,
                                                     &kFolivoInfo1003, &kFolivoInfo1004, &kFolivoInfo1005,
                                                     &kFolivoInfo1006};
}  // namespace

const SFolivoProgram* pSFolivoFindProgram(DWORD resource) {
  // Compares resource numbers, so the order of the list does not matter.
  for (const SFolivoProgram* program : kFolivoPrograms)
    if (program->uResource == resource) return program;
  return nullptr;
}
