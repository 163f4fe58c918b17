// A list export of a dialog test kept in a folder of its own: the temporary
// folder and the desktop's program lookup point there, so the exported book
// is written there and no program is found to open it.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "dev_server_fixture.h"

namespace dialogs_test {

class CExportSandbox {
 public:
  CExportSandbox() {
    for (const char* name : {"TMPDIR", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      const char* value = std::getenv(name);
      mPrevious[name] = value ? std::optional<std::string>(value) : std::nullopt;
      setenv(name, mFolder.rPath().c_str(), 1);
    }
  }
  ~CExportSandbox() {
    for (const auto& [name, value] : mPrevious)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
  }
  CExportSandbox(const CExportSandbox&) = delete;
  CExportSandbox& operator=(const CExportSandbox&) = delete;

  // Whether a workbook named "export_file" was written (a zip package).
  bool oExported() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder.rPath())) {
      if (entry.path().filename() != "export_file.xlsx") continue;
      std::ifstream file(entry.path(), std::ios::binary);
      char magic[2] = {};
      return file.read(magic, 2) && magic[0] == 'P' && magic[1] == 'K';
    }
    return false;
  }

 private:
  devtest::CTempFolder mFolder;
  std::map<std::string, std::optional<std::string>> mPrevious;
};

// Sends the key press to the window as the toolkit would.
inline void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(&window, &event);
}

// Ctrl+P exports the dialog's list; with Shift or Alt held it does not.
inline void ExpectCtrlPExports(QWidget& dialog) {
  const struct {
    Qt::KeyboardModifiers modifiers;
    bool exported;
  } cases[] = {{Qt::ControlModifier | Qt::ShiftModifier, false},
               {Qt::ControlModifier | Qt::AltModifier, false},
               {Qt::ControlModifier, true}};
  for (const auto& c : cases) {
    CExportSandbox sandbox;
    PressKey(dialog, Qt::Key_P, c.modifiers);
    EXPECT_EQ(sandbox.oExported(), c.exported) << c.modifiers.toInt();
  }
}

}  // namespace dialogs_test
