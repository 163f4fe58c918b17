// A host document opened, saved and closed with the plug-in's fixed script
// settings; a failed open is reported on the host's console in detail.
#pragma once

#include <span>
#include <string>

#include "fdk/types.h"

// The settings put into the host's default scripts (property, value).
extern const SFdkPropVal gaOpenSettings[16];
extern const SFdkPropVal gaSaveSettings[7];
// The book builder's settings for its templates and the table of contents.
extern const SFdkPropVal gaTemplateOpenSettings[16];
extern const SFdkPropVal gaTemplateSaveSettings[7];

// Sets each property that the script holds; the others are not added.
void ApplyScriptSettings(CFdkScript& script, std::span<const SFdkPropVal> settings);
// Opens a template or the table of contents with the book builder's
// settings; 0 on failure, the status list tells why.
FdkObj uOpenWithTemplateSettings(const std::string& path, CFdkScript* status);
// Prints the console lines of a failed open (nothing for native error 0).
void ReportOpenFailure(const std::string& path, const CFdkScript& status);

class CFmDoc {
 public:
  // Opens the file; the chain's passes use (0, 0, 0, 0), the rules reader
  // (0, 0, 0, 1). False, with the failure on the console, when it fails.
  bool oOpen(const std::string& path, int optionA, int optionB, int optionC, int optionD);
  bool oOpenFilePath(const SFdkFilePath& path, int optionA, int optionB, int optionC, int optionD);
  // Saves under the name, or under the document's own name when null; the
  // host's result (the saved document, 0 on failure or without a document).
  FdkObj oSave(const char* name);
  // Closes the held document.
  void Close();
  // The held document's file name, "" without a document.
  std::string sGetName() const;

  FdkObj uDocument() const { return muDocument; }
  bool oAlreadyOpen() const { return moAlreadyOpen; }

 private:
  FdkObj muDocument = 0;
  bool moAlreadyOpen = false;
};
