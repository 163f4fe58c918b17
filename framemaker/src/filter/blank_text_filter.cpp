// Swallows blank texts and empty record ends that would leave empty lines
// and stray blanks in the paragraphs of tables and lists.
#include "filter/blank_text_filter.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "book/instruction_text.h"
#include "fdk/host_api.h"
#include "fdk/structure_api.h"
#include "fundel/text_tests.h"

namespace {

// Names compared without regard to case; most differ in length already.
bool oIs(const std::string& name, std::string_view element) {
  return name.size() == element.size() && oCompEqualNoCase(name, std::string(element));
}

}  // namespace

void CBlankTextFilterHandler::Trace(const char* format, ...) const {
  if (!moTrace) return;
  va_list args;
  va_start(args, format);
  FdkVPrintf(format, args);
  va_end(args);
}

void CBlankTextFilterHandler::CountElement(const std::string& name, int step) {
  if (oIs(name, "TABLE") || oIs(name, "SEQLIST") || oIs(name, "RANDLIST")) {
    miTableDepth += step;
  } else if (oIs(name, "PARA")) {
    miParaDepth += step;
    if (miItemCount > 0 || miEntryCount > 0) {
      miInnerParaCount += step;
      Trace(step > 0 ? "\tItemEntryPara++: %d %d %d %d\n" : "\tItemEntryPara--: %d %d %d %d\n", miTableDepth,
            miParaDepth, miItemCount, miEntryCount);
    }
  } else if (oIs(name, "ITEM")) {
    miParaDepth += step;
    if (miTableDepth > 0) miItemCount += step;
  } else if (oIs(name, "ENTRY")) {
    miParaDepth += step;
    if (miTableDepth > 0) miEntryCount += step;
  }
  Trace(" --->>> %d %d %d %d\n", miTableDepth, miParaDepth, miItemCount, miEntryCount);
}

bool CBlankTextFilterHandler::oFiltersBlank(const SFdkEvent& event) const {
  const bool single = event.sText == " ";
  const bool afterInline = miPreviousKind == kFdkElementEnd && !moPreviousWasBlock && miParaDepth > 0;
  const bool afterElement = miPreviousKind == kFdkElementBegin || miPreviousKind == kFdkElementEnd;
  return !(single && (!afterElement || afterInline));
}

bool CBlankTextFilterHandler::oFiltersRecordEnd(FdkConvObj object) {
  if (moBlankRun) {
    Trace(" ============================================= ENTFERNT!!! %d %d %d %d\n", miTableDepth, miParaDepth,
          miItemCount, miEntryCount);
    moBlankRun = false;
    return true;
  }
  const bool afterElement = miPreviousKind == kFdkElementBegin || miPreviousKind == kFdkElementEnd;
  if (miTableDepth != miInnerParaCount + 1 || (miItemCount <= 0 && miEntryCount <= 0) ||
      (iFdkConvObjType(object) == kFdkConvText && !afterElement)) {
    if (miPreviousKind != kFdkCharacters)
      Trace(" ====== ??? %d %d %d %d %d - Last %d\n", miInnerParaCount, miTableDepth, miParaDepth, miItemCount,
            miEntryCount, miPreviousKind);
    return false;
  }
  Trace(" ====== RETURN!!! %d %d %d %d\n", miTableDepth, miParaDepth, miItemCount, miEntryCount);
  return true;
}

SConvResult CBlankTextFilterHandler::OnEvent(const SFdkEvent& event, FdkConvObj object) {
  if (moTrace) Trace(" --- QUILLON %s - %d        - %d\n", event.sText.c_str(), event.iKind, iFdkConvObjType(object));
  bool swallow = false;
  switch (event.iKind) {
    case kFdkReaderBegin:
      moIdent = moS1000D = moTrace = false;
      miPreviousKind = 0;
      break;
    case kFdkComponentBegin:
      moBlankRun = false;
      miTableDepth = miEntryCount = miItemCount = miParaDepth = miInnerParaCount = 0;
      Trace(" -----------------------------------------------------------DOK--------------------\n");
      break;
    case kFdkInstruction:
      if (oStartsWith(event.sText, "Fm", false)) {
        std::string rest = sAfterFirstWord(event.sText);
        if (oStartsWith(rest, "Quillon-Ident", false) || oStartsWith(rest, "Quirevo-Ident", false))
          moIdent = true;
        else if (moIdent && oStartsWith(rest, "Quillon-DTD=", false))
          moS1000D = oCompEqualNoCase(rest.substr(12), "S1000D");
        else if (oStartsWith(rest, "Quillon-Debug2", false))
          moTrace = true;
      }
      break;
    case kFdkElementBegin:
    case kFdkElementEnd:
      if (moS1000D) CountElement(event.sText, event.iKind == kFdkElementBegin ? 1 : -1);
      break;
    case kFdkCharacters:
      if (!moS1000D) break;
      if (event.sText.empty() || event.sText == " ") {
        if ((miTableDepth == 0 && miParaDepth > 0) || (miTableDepth > 0 && (miItemCount > 0 || miEntryCount > 0))) {
          Trace(" =================== TRUE %d %d %d %d %d - %d\n", miTableDepth, miParaDepth, miItemCount,
                miEntryCount, miInnerParaCount, miPreviousKind);
          moBlankRun = true;
          swallow = oFiltersBlank(event);
          if (swallow)
            Trace(" =================== not convert %d %d %d %d\n", miTableDepth, miParaDepth, miItemCount,
                  miEntryCount);
        }
      } else if (moBlankRun) {
        Trace(" =================== FALSE %d %d %d %d\n", miTableDepth, miParaDepth, miItemCount, miEntryCount);
        moBlankRun = false;
      }
      break;
    case kFdkRecordEnd:
      if (moS1000D && event.sText.empty()) swallow = oFiltersRecordEnd(object);
      break;
    default:
      break;
  }
  miPreviousKind = event.iKind;
  // Only read after an element end, so only element names need the test.
  moPreviousWasBlock = (event.iKind == kFdkElementBegin || event.iKind == kFdkElementEnd) &&
                       (oIs(event.sText, "PARA") || oIs(event.sText, "ITEM") || oIs(event.sText, "ENTRY"));
  if (swallow) return {0, 0};
  return CConvHandler::OnEvent(event, object);
}
