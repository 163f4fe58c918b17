// The first handler of the chain: swallows the blank texts and empty
// record ends between the elements of tables, lists, items, entries and
// paragraphs of S1000D data marked by the system or its predecessor.
#pragma once

#include "chain/conv_handler.h"

class CBlankTextFilterHandler : public CConvHandler {
 public:
  SConvResult OnEvent(const SFdkEvent& event, FdkConvObj object) override;

 private:
  bool oFiltersBlank(const SFdkEvent& event) const;
  bool oFiltersRecordEnd(FdkConvObj object);
  void CountElement(const std::string& name, int step);
  void Trace(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  bool moIdent = false;
  bool moS1000D = false;
  bool moTrace = false;
  bool moBlankRun = false;
  int miTableDepth = 0;
  int miEntryCount = 0;
  int miItemCount = 0;
  int miParaDepth = 0;
  int miInnerParaCount = 0;
  int miPreviousKind = 0;
  bool moPreviousWasBlock = false;  // the previous text was PARA, ITEM or ENTRY
};
