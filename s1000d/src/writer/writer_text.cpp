// Escaping helpers and the CR LF output file of the module writer.
#include "writer/writer_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cctype>
#include <cstring>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/special_chars.h"

namespace {

// True when text[pos] ("&") starts "&#n;", "&#xh;" or one of XML's five entities.
bool oStartsXmlReference(const std::string& text, std::size_t pos) {
  // The search for ";" runs on to the end of the text, so in "R & D;" the candidate body is " D",
  // which the tests below reject. An empty body as in "&;" is turned away here, because body[0] is
  // read further down.
  const std::size_t end = text.find(';', pos + 1);
  if (end == std::string::npos || end == pos + 1) return false;
  const std::string body = text.substr(pos + 1, end - pos - 1);
  if (body == "amp" || body == "lt" || body == "gt" || body == "quot" || body == "apos") return true;
  if (body[0] != '#') return false;
  std::size_t i = 1;
  bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
  if (hex) i = 2;
  // Rejects "&#;" and "&#x;", which have no digits and would otherwise pass the loop untested.
  if (i >= body.size()) return false;
  for (; i < body.size(); ++i) {
    // The digit tests are undefined for negative values, and a byte such as 0xE4 is negative where
    // char is signed.
    const unsigned char c = static_cast<unsigned char>(body[i]);
    if (hex ? !std::isxdigit(c) : !std::isdigit(c)) return false;
  }
  return true;
}

// Cookie stream: every LF reaches the file as CR LF.
ssize_t CrLfWrite(void* cookie, const char* data, size_t size) {
  FILE* file = static_cast<FILE*>(cookie);
  size_t start = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != '\n') continue;
    if (i > start && std::fwrite(data + start, 1, i - start, file) != i - start) return -1;
    if (std::fwrite("\r\n", 1, 2, file) != 2) return -1;
    start = i + 1;
  }
  if (size > start && std::fwrite(data + start, 1, size - start, file) != size - start) return -1;
  // Reports the bytes taken from the stream, not those written: "a\nb" puts four bytes into the
  // file and returns 3. A larger count would break the stream's own bookkeeping.
  return static_cast<ssize_t>(size);
}

// Closing the cookie stream also closes the raw file below it, so an error in the raw file's last
// flush reaches the fclose in Commit.
int CrLfClose(void* cookie) { return std::fclose(static_cast<FILE*>(cookie)) == 0 ? 0 : -1; }

}  // namespace

void EscapeLooseAmpersands(std::string& text) {
  // The search resumes one character after the "&", whether kept or replaced, so an inserted
  // "&#x26;" is not escaped again.
  for (std::size_t pos = text.find('&'); pos != std::string::npos; pos = text.find('&', pos + 1))
    if (!oStartsXmlReference(text, pos)) text.replace(pos, 1, "&#x26;");
}

std::string sEscapeWriterValue(const std::string& text, char quote) {
  if (text.find_first_of(std::string("&<") + quote) == std::string::npos) return text;
  std::string out = text;
  EscapeLooseAmpersands(out);
  std::string result;
  result.reserve(out.size());
  // Only the quotation mark in use is replaced: with an apostrophe as quote, a<'b" becomes
  // a&#x3C;&#x27;b" and the double quotation mark stays.
  for (char c : out) {
    if (c == '<')
      result += "&#x3C;";
    else if (c == quote)
      result += quote == '"' ? "&#x22;" : "&#x27;";
    else
      result += c;
  }
  return result;
}

void InsertIntoStartTag(std::string& buffer, const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& attrs) {
  const std::size_t start = buffer.find("<" + name);
  if (start == std::string::npos) return;
  const std::size_t end = buffer.find('>', start);
  // A tag whose ">" is not in the buffer yet is examined up to the buffer's end.
  const std::string tag = buffer.substr(start, end == std::string::npos ? std::string::npos : end - start);
  std::string inserted;
  // The blank in front of the name keeps "NAME=" from being found inside "FILENAME=". The value
  // goes in as it is, so callers pass it quoted and escaped.
  for (const auto& [attr, value] : attrs)
    if (tag.find(" " + attr + "=") == std::string::npos) inserted += " " + attr + "=" + value;
  buffer.insert(start + 1 + name.size(), inserted);
}

void WriteFoldoutTableFile(const std::string& folder, const std::string& moduleCode, DWORD number,
                           const std::string& declarations, const std::string& table) {
  std::string base = folder;
  TrimTrailingSeparators(base);
  const std::string path = base + "/" + moduleCode + "-F" + std::to_string(number) + ".xml";
  // The module code names the file only as a single name.
  if (moduleCode.empty() || moduleCode.find_first_of("/\\") != std::string::npos ||
      moduleCode.find("..") != std::string::npos)
    throw CVXExceptionA(fundel_msg::kFileCannotSaved, path, eLogError);
  CWriterFile file;
  file.Open(path);
  std::fputs("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<DMODULE", file.pGet());
  std::fputs(declarations.c_str(), file.pGet());
  std::fputs("><CONTENT><DESCRIPT>", file.pGet());
  const std::string body = sReplaceCharForXML(table, false, false);
  std::fwrite(body.data(), 1, body.size(), file.pGet());
  std::fputs("\n</DESCRIPT></CONTENT></DMODULE>", file.pGet());
  // The results of the writes above are not tested one by one; Commit finds a failed one through
  // the stream's error flag and throws. If anything throws earlier, the destructor of file removes
  // the temporary file.
  file.Commit();
}

void TrimTrailingSeparators(std::string& folder) {
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
}

CWriterFile::~CWriterFile() { Abort(); }

void CWriterFile::Open(const std::string& path) {
  // Drops what an earlier Open left uncommitted, so one object can be used for several files in
  // turn.
  Abort();
  msPath = path;
  // The temporary file lies in the target's own folder, which keeps the later rename within one
  // file system. mkstemp overwrites the six X in msTemp with the real name.
  msTemp = path + ".XXXXXX";
  const int fd = ::mkstemp(msTemp.data());
  if (fd < 0) {
    // No file was created, so Abort must not find a name to remove.
    msTemp.clear();
    throw CVXExceptionA(fundel_msg::kFileCannotSaved, path, eLogError);
  }
  ::fchmod(fd, 0644);
  FILE* raw = ::fdopen(fd, "wb");
  if (!raw) {
    ::close(fd);
    Abort();
    throw CVXExceptionA(fundel_msg::kFileCannotSaved, path, eLogError);
  }
  cookie_io_functions_t functions{};
  functions.write = &CrLfWrite;
  functions.close = &CrLfClose;
  // From here on mpFile owns raw and closes it through CrLfClose; only when this call fails must
  // raw be closed by hand.
  mpFile = ::fopencookie(raw, "w", functions);
  if (!mpFile) {
    std::fclose(raw);
    Abort();
    throw CVXExceptionA(fundel_msg::kFileCannotSaved, path, eLogError);
  }
}

void CWriterFile::Commit() {
  if (!mpFile) return;
  // The error flag has to be read before fclose, which ends the stream. fclose runs even after an
  // error, and mpFile is cleared at once so that Abort cannot close the stream a second time.
  const bool failed = std::ferror(mpFile) != 0;
  const bool closed = std::fclose(mpFile) == 0;
  mpFile = nullptr;
  if (failed || !closed || std::rename(msTemp.c_str(), msPath.c_str()) != 0) {
    const std::string path = msPath;
    Abort();
    throw CVXExceptionA(fundel_msg::kFileCannotSaved, path, eLogError);
  }
  msTemp.clear();
}

void CWriterFile::Abort() {
  if (mpFile) {
    std::fclose(mpFile);
    mpFile = nullptr;
  }
  if (!msTemp.empty()) {
    std::remove(msTemp.c_str());
    msTemp.clear();
  }
}
