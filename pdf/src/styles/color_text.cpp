// The colour reader comes with the style code; until then notes are yellow.
#include "styles/color_text.h"

#include "folivo/messages.h"

DWORD uGetColorFromTextW(const std::wstring& text) {
  (void)text;
  FolivoStepNotBuilt("uGetColorFromTextW");
  return 0x00FFFFu;
}
