// The structure library's reader and writer hooks.
#include <cmath>
#include <string>

#include "chain/conv_handler_chain.h"
#include "fdk/client.h"
#include "fdk/host_api.h"
#include "fdk/structure_api.h"

void PrintBanner() { FdkConsole("\n" + std::string(93, '*') + "\n *** "); }

namespace {

// After a book's import: the book window grows and the book is generated.
void FinishImportedBook() {
  FdkObj book = uFdkGetId(0, kFdkPropActiveBook);
  FdkSetInt(book, kFdkPropBookWindowHeight, iFdkGetInt(book, kFdkPropBookWindowHeight) * 3);
  FdkSetInt(book, kFdkPropBookWindowWidth, static_cast<int>(iFdkGetInt(book, kFdkPropBookWindowWidth) * 1.5));
  FdkSimpleGenerate(book, 1, 1);
}

}  // namespace

FdkConvResult ReaderEventHook(const SFdkEvent& event, FdkConvObj object) {
  CConvHandlerChain* chain = gpConvHandlerChain;
  if (chain == nullptr) return iFdkDefaultReaderConversion(event, object);
  if (event.iKind == kFdkReaderBegin) {
    PrintBanner();
    FdkConsole("Daten einlesen...\n");
    chain->LoadRules();
  }
  FdkConvResult result = chain->OnReaderEvent(event, object);
  if (event.iKind == kFdkReaderEnd && FdkImportFault().eKind != eFdkImportFault::None) {
    // A book that was not read whole is not finished: no pass writes a file.
    chain->EndConversion();
  } else if (event.iKind == kFdkReaderEnd) {
    if (chain->iMode() == CConvHandlerChain::kModeBook) FinishImportedBook();
    chain->RunPass(1);
    chain->RunPass(2);
    chain->RunPass(3);
    chain->RunPostPass();
    chain->EndConversion();
    PrintBanner();
    FdkConsole("Konvertierung beendet\n");
  }
  return result;
}

FdkConvResult WriterEventHook(const SFdkEvent& event, FdkConvObj object) {
  return iFdkDefaultWriterConversion(event, object);
}
