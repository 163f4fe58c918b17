// The file content commands: text files read and written as lists of lines
// (FileAddLine, FileDelLine), text replacement (FindRepl), the content test
// (ErrorTest) and the file content expression "path?op|op|..." with its MD5
// digest.
//
// A rewritten file keeps its own line end (the first one it holds: LF or
// CR LF; CR LF for a file without one) and whether its last line has one.
// Lines are read whole, whatever their length.
#pragma once

#include <string>
#include <vector>

struct SLineFile {
  std::vector<std::string> vLines;
  std::string sLineEnd = "\r\n";
  bool oEndsWithLineEnd = true;
};

// Appends the pieces between line feeds (empty ones too, zero bytes kept).
void SplitAtLineFeeds(const std::string& text, std::vector<std::string>& pieces);
// Appends the file's lines; false when it cannot be opened (no message).
bool oReadLines(const std::string& path, SLineFile& file);
// Writes the lines anew; 40026 and false when the file cannot be written.
bool oWriteLines(const std::string& path, const SLineFile& file);
// Reads the file into `file` and gives the index of the first line equal to
// the text (an empty text: the last line, -1 for none); -1 with 40024 when the
// file cannot be opened, with 40045 when no line equals the text.
int iFindLine(const std::string& path, const std::string& text, SLineFile& file);

// With a new line given: inserts line1 and line2 after the anchor line and
// logs "FileDelLine file line1 2"; without one: appends the anchor as a line.
bool oFileAddLine(const std::string& path, const std::string& anchor, const std::string& line1,
                  const std::string& line2);
// Removes `count` lines (empty: 1) from the line equal to the text; 40013
// when the file has too few lines, 40010 for a count below 1.
bool oFileDelLine(const std::string& path, const std::string& text, const std::string& count);
// Replaces the search text in every line (options i, w, m, r); 40029 for an
// empty search text, 40031 for a regular expression that does not compile,
// 40026 when the changed file cannot be written.
bool oFindRepl(const std::string& path, const std::string& options, const std::string& search,
               const std::string& replacement);
// Fails with 40031 by the flags: 1 file missing, 2 text found (else: text
// missing), 4 whenever the file opens, 8 with 4: the lines in the message.
bool oErrorTest(const std::string& flags, const std::string& message, const std::string& path,
                const std::string& search);

// The value of "path?op|op|..." (trim, line=first|last|n|<number>, md5[=digest]);
// an empty value gives " -> " and the path; unknown operations report 40092.
std::string sFileContentExpression(const std::string& expression);
// 32 lower-case hexadecimal digits.
std::string sMd5Hex(const std::string& bytes);
