// Lays hand-written sources out through the document run into an
// uncompressed file and gives the file's content streams.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folivo/document.h"
#include "folivo_test_files.h"
#include "temp_dir.h"

struct SFolivoLayoutRun {
  std::string sFile;                  // the PDF's bytes
  std::string sPath;                  // where it was written
  // The data of every stream but the fonts' programs and maps, in file
  // order; glyph arrays of the composite fonts are shown as the literal
  // text they stand for ("(text) Tj", "(text)'" after T*).
  std::vector<std::string> vStreams;
  std::string sError;                 // the English message of a failed run
  DWORD uErrorId = 0;
  std::vector<DWORD> vMajors;         // the ids of the major messages of the run
  std::vector<std::string> vMajorTexts;  // and their English texts

  // The streams that hold a text object (the pages and masters).
  std::string sAllText() const {
    std::string all;
    for (const std::string& s : vStreams) all += s + "\n----\n";
    return all;
  }
};

// Writes html (a whole document) and css (when not empty) into the folder
// and lays the source out; pageWidth/Height 0 keep A4.
SFolivoLayoutRun FolivoLayout(const CTempDir& dir, const std::string& html, const std::string& css = "",
                              const std::string& name = "doc", DWORD pageWidth = 0, DWORD pageHeight = 0,
                              CPDFMain* prepared = nullptr);

// "<html><body>" + body + "</body></html>".
std::string sFolivoHtml(const std::string& body);

// The lines of the text that contain the needle.
std::vector<std::string> vFolivoLinesWith(const std::string& text, const std::string& needle);
