// The four entries the host calls through the kit.
#include "entry/plugin.h"
#include "fdk/client.h"
#include "fdk/host_api.h"
#include "fdk/structure_api.h"

void ClientInitialize(int code) {
  if (code != 1) return;
  DefineClassMenu();
  if (!oCreateConversionChain()) return;
  FdkStructInitialize(1);
}

void ClientCommand(int command) {
  if (command == 1) FdkAlert(sAboutText(), 2);
  FdkStructCommand(command);
}

void ClientNotify(int notification, FdkObj object, const std::string& fileName, int argument) {
  FdkStructNotify(notification, object, fileName, argument);
}

void ClientDialogEvent(int dialog, int item, int modifiers) { FdkStructDialogEvent(dialog, item, modifiers); }
