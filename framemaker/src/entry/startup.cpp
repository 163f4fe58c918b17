// The class menu and the conversion chain, made once at start-up.
#include <new>

#include "book/book_build_handler.h"
#include "chain/conv_handler_chain.h"
#include "entry/plugin.h"
#include "fdk/host_api.h"
#include "filter/blank_text_filter.h"

void DefineClassMenu() {
  if (uFdkGetNamedObject(0, kFdkTypeMenu, kClassMenuLabel) != 0) return;
  FdkObj menu = uFdkDefineMenu("APIMenu", kClassMenuLabel);
  for (const char* host : {"!MakerMainMenu", "!BookMainMenu"}) {
    FdkObj target = uFdkGetNamedObject(0, kFdkTypeMenu, host);
    if (target != 0 && menu != 0) FdkAddMenuToMenu(target, menu);
  }
  if (menu != 0)
    uFdkDefineAndAddCommand(1, menu, "QuillonAboutCmd", kAboutCommandLabel, "\\!HW");
  else
    FdkAlert("Problem in creating class menu", 3);
}

bool oCreateConversionChain() {
  // The chain lives as long as the host keeps the plug-in loaded.
  if (gpConvHandlerChain == nullptr) gpConvHandlerChain = new (std::nothrow) CConvHandlerChain;
  if (gpConvHandlerChain == nullptr) return false;
  gpConvHandlerChain->AddHandler(std::unique_ptr<CConvHandler>(new (std::nothrow) CBlankTextFilterHandler));
  gpConvHandlerChain->AddHandler(std::unique_ptr<CConvHandler>(new (std::nothrow) CBookBuildHandler));
  return true;
}
