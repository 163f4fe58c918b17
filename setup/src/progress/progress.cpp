// The progress bar, the status line and the commands Message, DebugMessage
// and Debug.
#include <algorithm>
#include <chrono>
#include <thread>

#include "messages/message_ids.h"
#include "messages/messages.h"
#include "progress/progress.h"
#include "vars/vars.h"

namespace {
struct SProgressState {
  unsigned uRollbackScale = 0;
  unsigned uLastStatusId = guSetupMsgEndMarker;
};

SProgressState& rProgress() {
  static SProgressState state;
  return state;
}

const std::pair<const char*, MsgId> gaStatusKeywords[] = {
    {"MSG_COPY", msg::uCopyingFiles},         {"MSG_DELETE", msg::uDeletingFiles},       {"MSG_FINDREPL", msg::uAdaptingPaths},
    {"MSG_START_SERV", msg::uStartingServices},   {"MSG_STOP_SERV", msg::uStoppingServices},    {"MSG_STOP_TASK", msg::uStoppingPrograms},
    {"MSG_INSTALL_DB", msg::uInstallingDatabases},   {"MSG_DEINSTALL_DB", msg::uUninstallingDatabases}, {"MSG_UNINSTALL_DB", msg::uUninstallingDatabases},
    {"MSG_UPDATE_DB", msg::uUpdatingDatabases},    {"MSG_TOMCAT_START", msg::uStartingTomcat}};
// A share in percent as a bar position: truncated, held within 0 to 100.
unsigned uPercent(double value) {
  if (!(value > 0.0)) return 0;
  return value >= 100.0 ? 100u : static_cast<unsigned>(value);
}
}  // namespace

void SetRollbackScale(unsigned scale) { rProgress().uRollbackScale = scale; }
unsigned uGetRollbackScale() { return rProgress().uRollbackScale; }

void SetProgressPos(unsigned position) {
  if (const unsigned scale = rProgress().uRollbackScale)
    position = uPercent((1.0 - std::min(position, 100u) / 100.0) * scale);
  if (ISetupFrame* frame = pGetSetupFrame()) frame->SendFrameMessage(guWmProgress, position, "");
}

unsigned uGetOverallProgress(const SRunState& run) {
  if (run.iTotalWeight <= 0) return 100;
  return uPercent(100.0 / static_cast<double>(run.iTotalWeight) * static_cast<double>(run.iWeightDone));
}

void SetStepProgress(unsigned percent) {
  const SRunState& run = rGetRunState();
  if (run.iTotalWeight <= 0) return SetProgressPos(100);
  const double done = static_cast<double>(run.iStepWeight) / 100.0 * percent + static_cast<double>(run.iWeightDone);
  SetProgressPos(uPercent(done / static_cast<double>(run.iTotalWeight) * 100.0));
}

void SetStatusText(const std::string& text) {
  if (ISetupFrame* frame = pGetSetupFrame()) frame->SendFrameMessage(guWmStatusText, 0, text);
}

void ShowProgressMsg(MsgId id) {
  if (id == rProgress().uLastStatusId || !pGetSetupFrame()) return;
  const std::string language = sGetSetupVar("Language");
  std::string text;
  GetMsgText(id, "", language.c_str(), text);
  SetStatusText(text);
  rProgress().uLastStatusId = id;
}

void ResetLastProgressMsg() { rProgress().uLastStatusId = guSetupMsgEndMarker; }

bool oShowMessageCmd(const std::string& text) {
  for (const auto& [keyword, id] : gaStatusKeywords)
    if (text == keyword) {
      ShowProgressMsg(id);
      return true;
    }
  SetStatusText(text);
  return true;
}

bool oDebugMessageCmd(const std::string& text) {
  oShowMessageCmd(text);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  return true;
}
