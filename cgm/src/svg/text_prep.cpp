// Point lists and the text preparation of the SVG conversion.
#include <iterator>

#include "fundel/special_chars.h"
#include "svg/svg.h"

// The points are copied and from is then cleared. The two must be different vectors, because
// insert may not take its range from the vector it grows.
void MovePoints(std::vector<SPoint>& from, std::vector<SPoint>& to) {
  to.insert(to.end(), from.begin(), from.end());
  from.clear();
}

namespace metafold_svg_text {

// The search resumes behind the inserted text, so a replacement is not scanned again. from must
// not be empty, since an empty string matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

}  // namespace metafold_svg_text

void sEscapeSvgText(std::string& text, bool keepBlanks, std::string* fontName) {
  if (text.empty()) return;
  ReplaceCharForXML(text, true, true);
  // Runs after the escaping, which would otherwise turn the two bytes of the no-break space into
  // references. Three blanks inside a text become two no-break spaces and one plain blank.
  if (keepBlanks) {
    const std::string nbsp = "\xC2\xA0";
    metafold_svg_text::ReplaceAll(text, "  ", nbsp + nbsp);
    if (!text.empty() && text.front() == ' ') text.replace(0, 1, nbsp);
    if (!text.empty() && text.back() == ' ') text.replace(text.size() - 1, 1, nbsp);
  }
  metafold_svg_text::ReplaceAll(text, "&#xFF;", "&#x25A1;");
  if (fontName && fontName->size() >= 9 && fontName->find(" cyrillic") != std::string::npos) {
    // Changes the caller's font name, so callers build the font style after this call.
    metafold_svg_text::ReplaceAll(*fontName, " cyrillic", "");
    TransliterateCyrillic(text);
  }
}

// Expects escaped text, and a second run changes nothing because the references written are copied
// as entities.
void TransliterateCyrillic(std::string& text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') {
      const std::size_t end = text.find(';', i);
      if (end == std::string::npos) {
        out.append(text, i, std::string::npos);
        break;
      }
      out.append(text, i, end - i + 1);
      i = end;
      continue;
    }
    int code = -1;
    // 'A' is 65 + 975 = 1040 and 'I' gives 1048. From 'J' on the offset is one higher, so 1049 is
    // left out and 'J' gives 1050.
    if ((c >= 'A' && c <= 'I') || (c >= 'a' && c <= 'i')) code = c + 975;
    else if ((c >= 'J' && c <= 'Y') || (c >= 'j' && c <= 'y')) code = c + 976;
    else if (c == 'Z') code = 0x042B;
    else if (c == 'z') code = 0x044B;
    if (code < 0) {
      out += c;
    } else {
      out += "&#" + std::to_string(code) + ";";
    }
  }
  text.swap(out);
}
