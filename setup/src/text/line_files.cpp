// Text files as lists of lines, and the commands that insert and delete
// lines (FileAddLine, FileDelLine).
#include <cstdio>
#include <cstdlib>

#include "description/description.h"
#include "files/file_info.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "text/file_content.h"

void SplitAtLineFeeds(const std::string& text, std::vector<std::string>& pieces) {
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    pieces.emplace_back(text, start, end - start);
    start = end + 1;
  }
  pieces.emplace_back(text, start, std::string::npos);
}

bool oReadLines(const std::string& path, SLineFile& file) {
  std::string content;
  if (!oReadWholeFile(path, content)) return false;
  const std::size_t firstEnd = content.find('\n');
  if (firstEnd != std::string::npos) file.sLineEnd = firstEnd > 0 && content[firstEnd - 1] == '\r' ? "\r\n" : "\n";
  file.oEndsWithLineEnd = content.empty() || content.back() == '\n';
  if (content.empty()) return true;
  if (file.oEndsWithLineEnd) content.pop_back();
  const std::size_t first = file.vLines.size();
  SplitAtLineFeeds(content, file.vLines);
  if (file.sLineEnd == "\r\n")
    for (std::size_t index = first; index < file.vLines.size(); ++index)
      if (!file.vLines[index].empty() && file.vLines[index].back() == '\r') file.vLines[index].pop_back();
  return true;
}

bool oWriteLines(const std::string& path, const SLineFile& file) {
  std::string content;
  for (std::size_t index = 0; index < file.vLines.size(); ++index) {
    content += file.vLines[index];
    if (index + 1 < file.vLines.size() || file.oEndsWithLineEnd) content += file.sLineEnd;
  }
  if (oWriteWholeFile(path, content)) return true;
  return ReportError(msg::uWriteFailed, path);
}

int iFindLine(const std::string& path, const std::string& text, SLineFile& file) {
  if (!oReadLines(path, file)) {
    ReportError(msg::uFileMissing, path);
    return -1;
  }
  if (text.empty()) return static_cast<int>(file.vLines.size()) - 1;
  for (std::size_t index = 0; index < file.vLines.size(); ++index)
    if (file.vLines[index] == text) return static_cast<int>(index);
  ReportError(msg::uTextNotFound, text, path);
  return -1;
}

bool oFileAddLine(const std::string& path, const std::string& anchor, const std::string& line1,
                  const std::string& line2) {
  SLineFile file;
  if (line1.empty() && line2.empty()) {
    const bool read = oReadLines(path, file);
    file.vLines.push_back(anchor);
    return oWriteLines(path, file) && read;
  }
  const int index = iFindLine(path, anchor, file);
  if (index < 0) return false;
  const auto at = file.vLines.begin() + index + 1;
  file.vLines.insert(at, {line1, line2});
  if (!oWriteLines(path, file)) return false;
  LogFileDelLine(path, line1);
  return true;
}

bool oFileDelLine(const std::string& path, const std::string& text, const std::string& countText) {
  SLineFile file;
  const int index = iFindLine(path, text, file);
  if (index < 0) return false;
  const long count = countText.empty() ? 1 : std::strtol(countText.c_str(), nullptr, 10);
  if (count < 1) return ReportError(msg::uParamInvalid, countText);
  if (file.vLines.size() < static_cast<std::size_t>(index) + static_cast<std::size_t>(count))
    return ReportError(msg::uTooManyDeleted, path);
  const auto from = file.vLines.begin() + index;
  file.vLines.erase(from, from + count);
  return oWriteLines(path, file);
}
