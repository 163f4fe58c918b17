// The "Open With" chooser: the program the user picks for files of an
// extension the desktop has none for. The opening steps of the lists, the
// TOC documents and the open-document worker ask it; a program that scripts
// the user (the tests) installs its own.
#pragma once

#include <string>

class IOpenWithChooser {
 public:
  virtual ~IOpenWithChooser() = default;
  // The open-with dialog for the extension; false for Cancel.
  virtual bool oChooseProgram(const std::wstring& extension, std::wstring& program) = 0;
};

// The one in use; the open-with dialog when none was installed.
IOpenWithChooser& rOpenWithChooser();
// Installs a replacement (null: the dialog again).
void SetOpenWithChooser(IOpenWithChooser* chooser);
// The open-with dialog itself; false for Cancel or no program chosen.
bool oChooseProgramInDialog(std::wstring& program);
