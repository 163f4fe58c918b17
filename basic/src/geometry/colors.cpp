// Colour names and colour texts.
#include "fundel/colors.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "fundel/convert.h"
#include "documents/xml_helpers.h"

namespace {

struct SNamedColor {
  const char* name;
  DWORD rgb;  // 0xRRGGBB as written in CSS
};

const SNamedColor kCssColors[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkgrey", 0xA9A9A9}, {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F}, {"darkslategrey", 0x2F4F4F}, {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969},
    {"dimgrey", 0x696969}, {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"grey", 0x808080}, {"green", 0x008000},
    {"greenyellow", 0xADFF2F}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD}, {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF}, {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3}, {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA}, {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899}, {"lightslategrey", 0x778899}, {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD}, {"navy", 0x000080},
    {"oldlace", 0xFDF5E6}, {"olive", 0x808000}, {"olivedrab", 0x6B8E23}, {"orange", 0xFFA500},
    {"orangered", 0xFF4500}, {"orchid", 0xDA70D6}, {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093}, {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB}, {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399}, {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513}, {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE}, {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD}, {"slategray", 0x708090},
    {"slategrey", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F}, {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3}, {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32}, {"amber", 0xFFBF00},
};

// Further names that take the value of a name above.
const std::pair<const char*, const char*> kAliases[] = {
    {"kein", "none"},      {"gr\xFCn", "green"}, {"bernstein", "amber"}, {"bernsteinfarben", "amber"},
    {"gelb", "yellow"},    {"rot", "red"},       {"blau", "blue"},
};

std::shared_mutex gMutex;
std::map<std::string, DWORD> gmapColors;

COLORREF cFromCss(DWORD rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void FillTable() {
  for (const auto& c : kCssColors) gmapColors.emplace(c.name, cFromCss(c.rgb));
  for (const char* none : {"transparent", "none", "clear"}) gmapColors.emplace(none, gcNoColor);
  for (const auto& [alias, target] : kAliases) gmapColors.emplace(alias, gmapColors.at(target));
}

bool oLookup(const std::string& key, DWORD& color) {
  {
    std::shared_lock lock(gMutex);
    if (!gmapColors.empty()) {
      auto it = gmapColors.find(key);
      if (it == gmapColors.end()) return false;
      color = it->second;
      return true;
    }
  }
  std::unique_lock lock(gMutex);
  if (gmapColors.empty()) FillTable();
  auto it = gmapColors.find(key);
  if (it == gmapColors.end()) return false;
  color = it->second;
  return true;
}

std::vector<std::string> vSplit(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// The text between "prefix(" and ")" without blanks, when it holds only allowed characters.
bool oInner(const std::string& text, const std::string& prefix, const char* allowed, std::string& inner) {
  if (text.compare(0, prefix.size(), prefix) != 0 || text.back() != ')') return false;
  inner.clear();
  for (std::size_t i = prefix.size(); i + 1 < text.size(); ++i)
    if (text[i] != ' ') inner += text[i];
  return inner.find_first_not_of(allowed) == std::string::npos;
}

int iHex(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

double dHue(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

bool oParseFunctional(const std::string& text, double& r, double& g, double& b, double& a, bool& handled) {
  std::string inner;
  handled = true;
  bool rgba = text.rfind("rgba(", 0) == 0;
  if ((rgba || text.rfind("rgb(", 0) == 0) && text.back() == ')') {
    if (!oInner(text, rgba ? "rgba(" : "rgb(", "0123456789.,", inner)) return false;
    auto parts = vSplit(inner);
    if (parts.size() < (rgba ? 4u : 3u)) return false;
    r = std::min(std::atoi(parts[0].c_str()), 255);
    g = std::min(std::atoi(parts[1].c_str()), 255);
    b = std::min(std::atoi(parts[2].c_str()), 255);
    a = rgba ? std::min(std::atof(parts[3].c_str()), 1.0) : 1.0;
    return true;
  }
  bool hsla = text.rfind("hsla(", 0) == 0;
  if ((hsla || text.rfind("hsl(", 0) == 0) && text.back() == ')') {
    if (!oInner(text, hsla ? "hsla(" : "hsl(", "0123456789.,%", inner)) return false;
    auto parts = vSplit(inner);
    if (parts.size() < (hsla ? 4u : 3u)) return false;
    auto pct = [](const std::string& s) { return !s.empty() && s.back() == '%'; };
    if (pct(parts[0]) || !pct(parts[1]) || !pct(parts[2])) return false;
    double h = static_cast<double>(static_cast<long long>(std::atof(parts[0].c_str())) % 360) / 360.0;
    double s = std::min(std::atof(parts[1].c_str()), 100.0);
    double l = std::min(std::atof(parts[2].c_str()), 100.0) / 100.0;
    a = hsla ? std::min(std::atof(parts[3].c_str()), 1.0) : 1.0;
    if (s < 0.0001) {
      r = g = b = std::trunc(std::fabs(l * 255));
    } else {
      double s1 = s / 100;
      double q = l < 0.5 ? l * (1 + s1) : l + s1 - l * s1;
      double p = 2 * l - q;
      r = std::trunc(std::fabs(dHue(p, q, h + 1.0 / 3) * 255));
      g = std::trunc(std::fabs(dHue(p, q, h) * 255));
      b = std::trunc(std::fabs(dHue(p, q, h - 1.0 / 3) * 255));
    }
    return true;
  }
  handled = false;
  return false;
}

}  // namespace

bool oGetColorByName(const std::string& name, DWORD& color) {
  std::string key;
  for (char c : name)
    if (c != ' ' && c != '-') key += c;
  return oLookup(key, color);
}

bool oParseColor(const std::string& text, DWORD& color) {
  std::size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos) return false;
  std::size_t e = text.find_last_not_of(" \t");
  std::string t = sToLower(text.substr(b, e - b + 1));
  double red = 0, green = 0, blue = 0, alpha = 1;
  if (t[0] == '#') {
    std::string hex = t.substr(1);
    if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    switch (t.size()) {
      case 4: hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2], 'f', 'f'}; break;
      case 5: hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2], hex[3], hex[3]}; break;
      case 7: hex += "ff"; break;
      case 9: break;
      default: return false;
    }
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = iHex(hex[2 * i]) * 16 + iHex(hex[2 * i + 1]);
    red = v[0], green = v[1], blue = v[2], alpha = v[3] / 255.0;
  } else {
    bool handled = false;
    if (!oParseFunctional(t, red, green, blue, alpha, handled)) {
      if (handled) return false;
      return oGetColorByName(t, color);
    }
  }
  if (alpha < 1) {
    for (double* c : {&red, &green, &blue}) *c = std::round(255 - (255 - *c) * alpha);
  }
  color = static_cast<DWORD>(red) | (static_cast<DWORD>(green) << 8) | (static_cast<DWORD>(blue) << 16);
  return true;
}

bool oParseColor(const std::wstring& text, DWORD& color) { return oParseColor(sToString(text), color); }

double dConvertRGB2Grayscale(DWORD red, DWORD green, DWORD blue) {
  return 0.59 * std::min(1.0, green / 255.0) + 0.3 * std::min(1.0, red / 255.0) + 0.11 * std::min(1.0, blue / 255.0);
}

double dConvertRGB2Grayscale(COLORREF color) {
  return dConvertRGB2Grayscale(GetRValue(color), GetGValue(color), GetBValue(color));
}

void BasicCleanUp() {
  std::unique_lock lock(gMutex);
  gmapColors.clear();
}
