// Conversion of SGML inputs into XML files before the analysis.
//
// The files are converted on the worker pool. The SGML parser runs one parse
// at a time per process, so with more than one worker each worker converts
// its files, one at a time, through a child process of its own (the
// converter program pressel-sgml2xml --serve, started at the worker's first
// file and ended when the pool has joined); with one worker, or without the
// program, the conversion runs in process. Either way the messages of a file
// are written in its block and the first failure ends the conversion.
#pragma once

#include <string>
#include <vector>

#include "pressel/messages.h"
#include "win/types.h"

// Converts the ".sgm" and ".sgml" files of the input folder (not of its
// subfolders) into name ".xml" in the output folder, on up to uCores
// workers (the run's cores; 1 outside a run). False when there were none
// (nothing written); throws the first failure of a file. Of two inputs with
// one output name the first collected is converted, the other skipped with
// a warning.
bool ConvertSgmlInput(const std::wstring& inputFolder, const std::wstring& outputFolder, const std::wstring& catalog,
                      HWND window, DWORD uCores);
// Whether the input folder holds a file ConvertSgmlInput converts.
bool oHasSgmlInput(const std::wstring& inputFolder);

class CFileSGML {
 public:
  // The path belongs to the caller's list, which outlives the item.
  explicit CFileSGML(const std::wstring* path) : mpsPath(path) {}

  // Converts every path on up to uCores workers; 36274 with their number
  // first.
  static void ConvertFiles(const std::vector<std::wstring>& paths, DWORD uCores);
  // The pool's operation: one block per file.
  static bool oConvert(CFileSGML* item);
  bool oConvert(CMessage::CBlock& block);

  // Converts one file in this process (the converter program's work).
  static void ConvertInProcess(const std::wstring& input, const std::wstring& output, const std::wstring& catalog);
  // The converter program the workers run; by default pressel-sgml2xml in the
  // "bin" folder beside the library's folder. Empty: always in process.
  static void SetConverterProgram(const std::wstring& path);
  static std::wstring sGetConverterProgram();

  static std::wstring gmsPathOut;
  static std::wstring gmsCatalog;

 private:
  const std::wstring* mpsPath;
};
