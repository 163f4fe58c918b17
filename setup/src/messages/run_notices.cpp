// The notices of a run that does something other than its user may expect
// from it: they go to the verbose log, and a silent run reports them (the
// exit code, standard error), while the wizard shows them in a box.
#include "entry/command_line.h"
#include "entry/verbose_log.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "vars/vars.h"

namespace {

std::string sFilled(std::string text, const std::string& product, const std::string& folder) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%P", product}, {"%F", folder}})
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  return text;
}
}  // namespace

std::string sRunNoticeText(eRunNotice notice, const std::string& product, const std::string& folder) {
  const bool german = sGetSetupVar("Language") == "de";
  const char* text = nullptr;
  switch (notice) {
    case eRunNotice::InterruptedUndone:
      text = german ? "Die Installation von %P in %F wurde unterbrochen. Dieser Lauf macht sie r\xc3\xbc" "ckg\xc3\xa4"
                      "ngig; starten Sie die Installation danach erneut."
                    : "The installation of %P in %F was interrupted. This run undoes it; start the installation "
                      "again afterwards.";
      break;
    case eRunNotice::UpdateRolledBack:
      text = german ? "Die Aktualisierung von %P in %F wurde unterbrochen. Dieser Lauf hat sie r\xc3\xbc" "ckg\xc3\xa4"
                      "ngig gemacht: die vorige Version steht wieder; starten Sie die Aktualisierung erneut."
                    : "The update of %P in %F was interrupted. This run has undone it: the version before stands "
                      "again; start the update again.";
      break;
    case eRunNotice::UpdateFinished:
      text = german ? "Die Aktualisierung von %P in %F wurde unterbrochen, als sie schon vollst\xc3\xa4ndig war. "
                      "Dieser Lauf hat sie abgeschlossen."
                    : "The update of %P in %F was interrupted when it was complete already. This run has finished it.";
      break;
    case eRunNotice::RemovalFinished:
      text = german ? "Die Entfernung von %P in %F wurde unterbrochen. Dieser Lauf schlie\xc3\x9ft sie ab."
                    : "The removal of %P in %F was interrupted. This run finishes it.";
      break;
    case eRunNotice::InstalledRemoved:
      text = german ? "%P ist in %F bereits installiert. Wie jeder Lauf auf der installierten Version entfernt "
                      "dieser stille Lauf sie."
                    : "%P is installed in %F already. As every run on the installed version does, this silent run "
                      "removes it.";
      break;
  }
  return sFilled(text, product, folder);
}

void TellRunNotice(const std::string& text) {
  if (oIsSilent()) {
    ReportError(msg::uText, text);
    return;
  }
  WriteVerboseLog("Notice: \"" + text + "\"\r\n");
  MessageBoxExW(sMultiByteToWString(text).c_str(), L"Veltrona\u00ae Setup", MB_ICONINFORMATION,
                uGetSetupBoxLanguage());
}
