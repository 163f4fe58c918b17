// Every message id that the code of the PDF, CGM and publishing libraries
// still names by its number has a text in German and in English. The ids are
// read from the sources themselves: each number of the message ranges (36000
// to 39999) outside comments and strings. (An id passed by name has its texts
// by construction: the libraries' MessageIds tests.)
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "fundel/convert.h"
#include "fundel/messages.h"

#ifndef ZERAN_SOURCE_ROOT
#error "ZERAN_SOURCE_ROOT names the source tree"
#endif

namespace thrown_ids_test {

// The places where each id is named, "file:line".
using MIdPlaces = std::map<DWORD, std::vector<std::string>>;

// The text with comments, string and character literals blanked; line
// breaks stay, so that lines keep their numbers.
std::string sWithoutCommentsAndStrings(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    std::size_t end = i;
    if (c == '/' && next == '/') {
      end = text.find('\n', i);
    } else if (c == '/' && next == '*') {
      end = text.find("*/", i + 2);
      if (end != std::string::npos) end += 2;
    } else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      const std::size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      end = open == std::string::npos ? open : text.find(close, open);
      if (end != std::string::npos) end += close.size();
    } else if (c == '"' || (c == '\'' && !std::isxdigit(static_cast<unsigned char>(i > 0 ? text[i - 1] : ' ')))) {
      for (end = i + 1; end < text.size() && text[end] != c && text[end] != '\n'; ++end)
        if (text[end] == '\\') ++end;
      if (end < text.size()) ++end;
    } else {
      out += c;
      continue;
    }
    if (end == std::string::npos || end > text.size()) end = text.size();
    for (std::size_t k = i; k < end; ++k)
      if (text[k] == '\n') out += '\n';
    i = end - 1;
  }
  return out;
}

// The ids named in the library's src/ and include/ folders. The message
// tables themselves and the lines that register a library's range of ids
// (whose first number is no message) are left out.
MIdPlaces IdsOfLibrary(const std::string& library) {
  static const std::regex id(R"((^|[^\w.])(3[6-9]\d{3})(?![\w.]))");
  MIdPlaces ids;
  for (const char* folder : {"/src", "/include"}) {
    const std::filesystem::path root = std::string(ZERAN_SOURCE_ROOT) + "/" + library + folder;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::filesystem::path& path = entry.path();
      if (!entry.is_regular_file() || path.filename() == "message_table.cpp") continue;
      if (path.extension() != ".cpp" && path.extension() != ".h") continue;
      std::ifstream in(path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::istringstream code(sWithoutCommentsAndStrings(text.str()));
      std::string line;
      for (int number = 1; std::getline(code, line); ++number) {
        if (line.find("SetErrorRange(") != std::string::npos || line.find("MsgFirst =") != std::string::npos) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), id); it != std::sregex_iterator(); ++it)
          ids[static_cast<DWORD>(std::stoul((*it)[2].str()))].push_back(
              std::filesystem::relative(path, ZERAN_SOURCE_ROOT).string() + ":" + std::to_string(number));
      }
    }
  }
  return ids;
}

TEST(ThrownMessageIds, EveryIdOfThePdfCgmAndPublishingCodeHasBothTexts) {
  for (const char* library : {"pdf", "cgm", "publisher"}) {
    ASSERT_TRUE(std::filesystem::exists(std::string(ZERAN_SOURCE_ROOT) + "/" + library + "/src"))
        << library << ": no sources below " << ZERAN_SOURCE_ROOT;
    const MIdPlaces ids = IdsOfLibrary(library);
    for (const auto& [id, places] : ids) {
      const std::wstring unknown = L"Error No. " + std::to_wstring(id) + L" is unknown.";
      for (eLanguage language : {eLangGerman, eLangEnglish}) {
        const std::wstring text = sGetErrorTextW(language, MsgId{id});
        EXPECT_TRUE(!text.empty() && text != unknown)
            << id << " has no " << (language == eLangGerman ? "German" : "English") << " text; named at "
            << places.front() << (places.size() > 1 ? " and elsewhere" : "");
      }
    }
  }
}

}  // namespace thrown_ids_test
