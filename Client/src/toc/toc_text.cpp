#include "toc/toc_text.h"

#include "fenestra/messages.h"

namespace quillon {

QString qsTemplateText(const wchar_t* german, const wchar_t* english) {
  return qsUnits(eGetUserLanguage() == eLangGerman ? german : english);
}

}  // namespace quillon
