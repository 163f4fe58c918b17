// The reader of the popup texts.
#include <charconv>

#include "fenestra/help.h"
#include "win/utf8.h"

namespace {

// The result points into the caller's buffer and is valid only as long as that is. A '\r' is
// stripped only at the end, where a CRLF line leaves it.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// ".topic <id>": the id, or false for another line or an unreadable id.
bool oTopicLine(std::string_view line, bool& isTopic, DWORD& id) {
  line = TrimView(line);
  // The character after the word must be a blank or the end of the line, so ".topics" counts as
  // body text.
  isTopic = line.substr(0, 6) == ".topic" && (line.size() == 6 || line[6] == ' ' || line[6] == '\t');
  if (!isTopic) return false;
  std::string_view rest = TrimView(line.substr(6));
  int base = 10;
  // std::from_chars accepts no "0x" prefix, so it is cut off here. A bare "0x" stays decimal and
  // fails on the 'x'.
  if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    rest.remove_prefix(2);
    base = 16;
  }
  if (rest.empty()) return false;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id, base);
  // The whole rest must be used up: "12" is an id, "12a" is not.
  return ec == std::errc() && end == rest.data() + rest.size();
}

// Closes the topic collected so far. Since emplace does not overwrite, the first text of a
// repeated id stays. The body is cleared even if nothing is stored, ready for the next topic.
void StoreTopic(std::map<DWORD, std::wstring>& topics, bool have, DWORD id, std::string& body) {
  if (have) {
    while (!body.empty() && (body.back() == '\n' || body.back() == ' ' || body.back() == '\t')) body.pop_back();
    topics.emplace(id, sUtf8ToUtf16(body));
  }
  body.clear();
}

}  // namespace

// Adds to topics without clearing it. The result is true as soon as one topic line had a readable
// id, even if its body is empty.
bool oReadContextHelp(std::string_view text, std::map<DWORD, std::wstring>& topics) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool haveTopic = false, any = false;
  DWORD id = 0;
  std::string body;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // Without the npos test, nl + 1 would wrap to 0 and the last line would be read again without
    // end.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    bool isTopic = false;
    DWORD newId = 0;
    bool ok = oTopicLine(line, isTopic, newId);
    if (isTopic) {
      StoreTopic(topics, haveTopic, id, body);
      // An unreadable id switches collecting off, so the lines below it are dropped and do not end
      // up in the topic before.
      haveTopic = ok;
      id = newId;
      any = any || ok;
      continue;
    }
    if (!haveTopic) continue;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (body.empty() && TrimView(line).empty()) continue;  // blank lines after the topic line
    body.append(line);
    body.push_back('\n');
  }
  // No topic line follows the last body, so it is stored here.
  StoreTopic(topics, haveTopic, id, body);
  return any;
}

// Controls 1 and 2 share the ids 501 and 502 in every dialog and are tested before isStatic. For
// others the help id forms the high word: help id 2 and control 100 give 2 * 65536 + 100 = 131172.
bool oGetPopupId(DWORD helpId, int ctrlId, bool isStatic, DWORD& popupId) {
  if (ctrlId == 1 || ctrlId == 2) {
    popupId = 500 + static_cast<DWORD>(ctrlId);
    return true;
  }
  if (isStatic) return false;
  popupId = helpId * 65536u + static_cast<DWORD>(ctrlId);
  return true;
}
