// Static helpers of the PDF library: the one-page error PDF, the metadata
// reader of existing PDFs, the input helpers of a layout run (UTF-8 files,
// source and style lists, XSL transformations, notes files) and the
// process-wide debugging output.
//
// Every operation works on its arguments only and may run on several threads
// at once; the debugging flag is set by the host before a run starts.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

class CNoteInfos;

class CPDFHelper {
 public:
  CPDFHelper() = default;
  CPDFHelper(const CPDFHelper&) = default;
  CPDFHelper& operator=(const CPDFHelper&) { return *this; }
  CPDFHelper& operator=(CPDFHelper&&) noexcept { return *this; }

  // A complete one-page A4 PDF 1.4 with up to three blocks of Helvetica text
  // (18, 13 and 9 points, the last grey); CR LF starts a new line. Never
  // throws: on any failure no file is left at the path.
  static void WriteSimpleFile(const std::string& path, const std::string& heading, const std::string& message,
                              const std::string& detail);

  // Reads CreationDate, ModDate (OLE dates), Author, Title and Keywords from
  // the information dictionary of the last trailer that names one. Only the
  // outputs asked for (not null) and found are written. False when the file
  // is missing or empty; an encrypted file or one without a dictionary gives
  // true with the outputs unchanged. Never reads past the file's bytes.
  static bool oGetMetadata(const char* path, double* created, double* modified, std::string* author,
                           std::string* title, std::string* keywords);
  static bool oGetMetadata(std::string& path, double* created, double* modified, std::string* author,
                           std::string* title, std::string* keywords);

  // Appends the text with every line break made CR LF; nothing for null.
  static void MultiLineStr(const wchar_t* text, std::wstring& target);

  // The whole file from UTF-8 (invalid sequences become U+FFFD, a byte-order
  // mark stays); empty only for a missing or unreadable (or empty) file.
  static std::wstring sReadFileUTF8(const std::string& path);
  // The non-empty lines (LF or CR LF).
  static void ReadFileUTF8(const std::string& path, std::vector<std::wstring>& lines);
  // A ".txt" path is a list of sources, else the path is the one source.
  // Entries that do not exist are looked for next to the list. Throws 39035
  // "File(s) not found:\n  - a\n  - b" with the entries found nowhere.
  static void ReadFileList(const std::string& path, std::vector<std::string>& files);
  // A ".css" path is the one style sheet, else the list's lines are appended.
  static void ReadStyleList(const std::string& path, std::vector<std::string>& styles);
  // Replaces each file by its transformation: into outputFolder/<name>.html,
  // or without a folder into a new temporary file ("Xsl...") in the temporary
  // folder whose path is appended to temporaryFiles. Notes move with the
  // file. Throws 39035 without both folder and list, and what TransformXLS
  // throws (the files before the failure are already replaced).
  static void DoXSLT(std::vector<std::string>& files, const std::string& stylesheet,
                     const std::vector<std::wstring>& parameters, std::vector<std::string>* temporaryFiles,
                     CNoteInfos* notes, std::string* outputFolder);
  // One transformation under the XML layer's rules (no file writes or network
  // access from the stylesheet). Throws 39035 when it reports failure.
  static void TransformXLS(const std::string& input, const std::string& stylesheet, const std::string& output,
                           const std::vector<std::wstring>& parameters);
  // One note per line of six TAB-separated fields (file, date, colour,
  // anchor, author, text with "\n" for line breaks); other lines are skipped.
  static void ParseNotesFile(const std::string& path, CNoteInfos* notes);

  // "[DEBUG] text", " (current)" or " (current of total)" (-1: not given)
  // on standard output, flushed, when debugging is on.
  static void logDebug(const std::string& text, std::size_t current, std::size_t total);
  static void SetPdfDebugging(bool on) { goPdfDebugging.store(on, std::memory_order_relaxed); }
  static bool oIsPdfDebugging() { return goPdfDebugging.load(std::memory_order_relaxed); }

 private:
  static std::atomic<bool> goPdfDebugging;
};
