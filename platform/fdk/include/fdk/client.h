// What a plug-in of the host defines, and how the kit's start-up code
// (the static part PlatformFdkClient, linked into the plug-in) hands it to
// the host: F_ApiClientInit registers the four entries and the two hooks.
#pragma once

#include <string>

#include "fdk/types.h"

// Defined by the plug-in.
void ClientInitialize(int code);
void ClientCommand(int command);
void ClientNotify(int notification, FdkObj object, const std::string& fileName, int argument);
void ClientDialogEvent(int dialog, int item, int modifiers);
FdkConvResult ReaderEventHook(const SFdkEvent& event, FdkConvObj object);
FdkConvResult WriterEventHook(const SFdkEvent& event, FdkConvObj object);

struct SFdkClientEntries {
  void (*pInitialize)(int) = nullptr;
  void (*pCommand)(int) = nullptr;
  void (*pNotify)(int, FdkObj, const std::string&, int) = nullptr;
  void (*pDialogEvent)(int, int, int) = nullptr;
  FdkConvResult (*pReaderHook)(const SFdkEvent&, FdkConvObj) = nullptr;
  FdkConvResult (*pWriterHook)(const SFdkEvent&, FdkConvObj) = nullptr;
};

// Called by the start-up code; the host keeps one client.
void FdkRegisterClient(const SFdkClientEntries& entries);

// The exported start-up entry of the plug-in, found by the host by name.
extern "C" void F_ApiClientInit();
