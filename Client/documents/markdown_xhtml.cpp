/*
 * Builds the XHTML in one pass over the lines, holding back the paragraph or list item being
 * gathered. A blank line, a heading or a new item ends that text, and only then does sInline turn
 * its marks into tags. A span may therefore run across a line break in the source.
 */
#include "markdown_xhtml.h"

#include <QString>

#include <sstream>
#include <vector>

namespace {

std::string sInline(const std::string& text) {
  std::string out, run;
  bool code = false, strong = false;
  const auto flush = [&] {
    out += sXmlEscape(run);
    run.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '`') {
      flush();
      out += code ? "</tt>" : "<tt>";
      code = !code;
    } else if (!code && c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
      flush();
      out += strong ? "</b>" : "<b>";
      strong = !strong;
      ++i;
    } else {
      run += c;
    }
  }
  flush();
  // Strong never opens inside code, so an open tt is the inner element and must close first.
  if (code) out += "</tt>";
  if (strong) out += "</b>";
  return out;
}

std::string sTrimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

}  // namespace

std::string sXmlEscape(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

std::string sMarkdownToXhtml(const std::string& markdown) {
  std::vector<std::string> lines;
  std::istringstream in(markdown);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out, paragraph, item;
  bool inList = false;
  const auto closeParagraph = [&] {
    if (!paragraph.empty()) out += "<p>" + sInline(paragraph) + "</p>\n";
    paragraph.clear();
  };
  const auto closeItem = [&] {
    if (!item.empty()) out += "<li>" + sInline(item) + "</li>\n";
    item.clear();
  };
  const auto closeList = [&] {
    // The last item has to be written before the ul that holds it ends.
    closeItem();
    if (inList) out += "</ul>\n";
    inList = false;
  };
  for (const std::string& line : lines) {
    const std::string text = sTrimmed(line);
    if (text.empty()) {
      closeParagraph();
      closeList();
      continue;
    }
    // Tests the untrimmed line, so an indented # is ordinary text. Deeper levels are capped: "####
    // x" has level 4 and gives h3.
    if (line[0] == '#') {
      closeParagraph();
      closeList();
      const std::size_t level = line.find_first_not_of('#');
      const std::string tag = "h" + std::to_string(std::min<std::size_t>(level, 3));
      out += "<" + tag + ">" + sInline(sTrimmed(line.substr(level))) + "</" + tag + ">\n";
    } else if (text.rfind("- ", 0) == 0) {
      closeParagraph();
      closeItem();
      if (!inList) out += "<ul>\n";
      inList = true;
      item = text.substr(2);
    } else if (inList) {
      // Any other non-blank line continues the item, indented or not; testing this before the
      // command case keeps indented continuations in the list.
      item += " " + text;
    } else if (line.rfind("    ", 0) == 0 && paragraph.empty()) {
      // Skips sInline, so backticks and asterisks in a command stay literal.
      out += "<p class='Command'><tt>" + sXmlEscape(text) + "</tt></p>\n";
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + text;
    }
  }
  // Input may end without a blank line, leaving text still held back.
  closeParagraph();
  closeList();
  return out;
}
