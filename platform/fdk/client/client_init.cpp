// The kit's start-up code, linked into every plug-in: the host finds
// F_ApiClientInit by name and learns the plug-in's entries and hooks.
#include "fdk/client.h"

extern "C" __attribute__((visibility("default"))) void F_ApiClientInit() {
  SFdkClientEntries entries;
  entries.pInitialize = ClientInitialize;
  entries.pCommand = ClientCommand;
  entries.pNotify = ClientNotify;
  entries.pDialogEvent = ClientDialogEvent;
  entries.pReaderHook = ReaderEventHook;
  entries.pWriterHook = WriterEventHook;
  FdkRegisterClient(entries);
}
