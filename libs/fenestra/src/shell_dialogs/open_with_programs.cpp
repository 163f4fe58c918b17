// The programs the open-with dialog offers: the desktop's program entries
// that show a window of their own.
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <filesystem>
#include <map>

#include "fenestra/shell_dialogs.h"
#include "fundel/shell.h"
#include "fundel/strings.h"
#include "startup/qt_text.h"

namespace fenestra_open_with_programs {

// Terminal=true in the entry's main group: the program needs a terminal
// to be seen at all.
bool oRunsInTerminal(const std::wstring& id) {
  // The entry's file: the first of its name along the data folders.
  QFile file(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, qsFromW(id)));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&file);
  bool mainGroup = false;
  while (!in.atEnd()) {
    QString line = in.readLine().trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      mainGroup = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    qsizetype eq = line.indexOf(QLatin1Char('='));
    if (!mainGroup || eq < 0 || line.left(eq).trimmed() != QLatin1String("Terminal")) continue;
    return line.mid(eq + 1).trimmed() == QLatin1String("true");
  }
  return false;
}

}  // namespace fenestra_open_with_programs

std::vector<SOfferedProgram> vGetOfferedPrograms() {
  using fenestra_open_with_programs::oRunsInTerminal;
  // One per program file, and one per name (case ignored): the later entry
  // or program file wins.
  std::map<std::wstring, SOfferedProgram> byFile, byName;
  for (const SDesktopProgram& program : vGetDesktopPrograms()) {
    if (program.oNoDisplay || oRunsInTerminal(program.sId)) continue;
    std::wstring file = std::filesystem::path(program.sProgram).filename().wstring();
    byFile[sToLower(file)] = {program.sName.empty() ? file : program.sName, program.sProgram};
  }
  for (auto& [file, program] : byFile) byName[sToLower(program.sName)] = std::move(program);
  std::vector<SOfferedProgram> offered;
  for (auto& [name, program] : byName) offered.push_back(std::move(program));
  return offered;
}
