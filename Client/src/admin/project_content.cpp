/*
 * Changes the bit only when a count crosses zero: 0 to 2 sets it, 2 to 5 leaves the word alone.
 */
#include "quillon/admin/project_content.h"

std::int32_t iContentAfterCount(std::int32_t word, std::int32_t bit, int before, int after) {
  if ((before > 0) == (after > 0)) return word;
  return after > 0 ? word | bit : word & ~bit;
}
