// Listing text of the attribute, escape and segment elements.
#include <string>

#include "elements/attributes.h"
#include "listing_text.h"

using namespace metafold_listing;

void CStrctAnyType::Out(eOutput, const char*, std::string& text) const {
  text += " Value=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{1, "solid"}, {2, "dash"}, {3, "dot"}, {4, "dash-dot"}, {5, "dash-dot-dot"}}) + ")";
}

void CStrctMarkerType::Out(eOutput, const char*, std::string& text) const {
  text += " Value=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{1, "dot"}, {2, "plus"}, {3, "asterisk"}, {4, "circle"}, {5, "cross"}}) + ")";
}

// Font numbers count from 1: with two fonts in the list, 2 shows the second, while 0 and 3 show
// the placeholder. The lower bound is tested first, so a negative value never reaches the unsigned
// cast.
void CStrctTxtFont::Out(eOutput, const char*, std::string& text) const {
  const auto& fonts = rState().vsFontList;
  const bool inside = miValue >= 1 && static_cast<std::size_t>(miValue) <= fonts.size();
  text += "Value=" + txI(miValue) + " FontFamily=\"" +
          (inside ? fonts[static_cast<std::size_t>(miValue) - 1] : std::string("--IndexOufOfBounds--")) + "\"";
}

// The %g format keeps six significant digits, so 1234567 is listed as 1.23457e+06.
void CStrctChrSpace::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txG(mdValue); }

void CStrctChrHeight::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txG(mdValue); }

void CStrctTextPath::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(miValue) + " (" + pcWordOf(miValue, {{0, "right"}, {1, "left"}, {2, "up"}, {3, "down"}}) +
          ")";
}

void CStrctTxtAlign::Out(eOutput, const char*, std::string& text) const {
  // The word lookup takes an int, so the unsigned codes are converted for it; the numbers
  // themselves are printed unsigned.
  const int h = static_cast<int>(muHorAlign), v = static_cast<int>(muVerAlign);
  text += "Hor=" + txU(muHorAlign) + " (" +
          pcWordOf(h, {{0, "normal"}, {1, "left"}, {2, "center"}, {3, "right"}, {4, "continuous"}}) + ") Ver=" +
          txU(muVerAlign) + " (" +
          pcWordOf(v, {{0, "normal"}, {1, "top"}, {2, "cap"}, {3, "half"}, {4, "base"}, {5, "bottom"},
                       {6, "continuous"}}) +
          ") " + txG(mdContHor) + " " + txG(mdContVer);
}

void CStrctInteriorStyle::Out(eOutput, const char*, std::string& text) const {
  text += " Value=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{0, "hollow"}, {1, "solid"}, {2, "pattern"}, {3, "hatch"}, {4, "empty"},
                             {5, "geometric pattern"}, {6, "interpolated"}}) +
          ")";
}

void CStrctHatchIndex::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{1, "horizontal"}, {2, "vertical"}, {3, "positive slope"}, {4, "negative slope"},
                             {5, "horizontal/vertical crosshatch"}, {6, "positive/negative slope crosshatch"}}) +
          ")";
}

void CStrctPatternTable::Out(eOutput, const char*, std::string& text) const {
  text += "Index=" + txI(miValue) + ", Size=" + txU(miNx) + "x" + txU(miNy) + ", LocalPrec=" + txU(miPrec) +
          ", Cells=[";
  for (std::size_t i = 0; i < mviCells.size(); ++i) {
    // A comma marks the start of each further row. With miNx 3 and the cells 1 to 6 the text is "[
    // 1 2 3,  4 5 6]". The test for miNx > 0 also keeps the remainder from dividing by zero.
    if (i && miNx > 0 && i % static_cast<std::size_t>(miNx) == 0) text += ", ";
    text += " " + txU(mviCells[i]);
  }
  text += ']';
}

void CStrctColorTable::Out(eOutput, const char*, std::string& text) const {
  text += "StartIndex=" + txI(static_cast<int>(muValue)) + " Values=[";
  for (std::size_t i = 0; i < mviComponents.size(); ++i) {
    if (i) text += ' ';
    // Only the low eight bits are listed, so a stored 300 appears as 44.
    text += txU(mviComponents[i] & 0xFF);
  }
  text += ']';
}

void CStrctAnyCap::Out(eOutput, const char*, std::string& text) const {
  text += "EndCap=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{1, "unspecified"}, {2, "butt"}, {3, "round"}, {4, "projected square"},
                             {5, "triangle"}}) +
          "), DashCap=" + txI(miSecond) + " (" + pcWordOf(miSecond, {{1, "unspecified"}, {2, "butt"}, {3, "match"}}) +
          ")";
}

void CStrctAnyJoin::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{1, "unspecified"}, {2, "mitre"}, {3, "round"}, {4, "bevel"}}) + ")";
}

void CStrctTxtScoreType::Out(eOutput, const char*, std::string& text) const {
  const char* words[] = {"1 ON (underscore)", "2 ON (overscore)", "3 ON (strikeout)", "4 ON (bold)"};
  // The flags must stand in the same order as the words, since one index picks from both.
  // Underscore with strikeout gives "1 ON (underscore), 3 ON (strikeout)"; with no flag set
  // nothing is added.
  const bool flags[] = {moUnderscore, moOverscore, moStrikeout, moBold};
  bool first = true;
  for (int i = 0; i < 4; ++i) {
    if (!flags[i]) continue;
    if (!first) text += ", ";
    text += words[i];
    // Cleared only after a word was written, so skipped flags leave no stray comma.
    first = false;
  }
}

void CStrctResTextType::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{1, "basic"}, {2, "boxed-cap"}, {3, "boxed-all"}, {4, "isotropic-cap"},
                             {5, "isotropic-all"}, {6, "justified"}}) +
          ")";
}

void CStrctEscape::Out(eOutput, const char*, std::string& text) const {
  text += "ID=" + txI(miValue);
  // Only this identifier has its text listed; for other escapes the ID stands alone.
  if (miValue == -4000) text += " Layer=" + msText;
}

void CStrctCopySeg::Out(eOutput, const char*, std::string& text) const {
  // The three points are listed in stored order, each in its own parentheses with one blank
  // between them.
  text += " ID=" + txI(miSegment) + ", Matrix={ ";
  for (int i = 0; i < 3; ++i) {
    if (i) text += ' ';
    text += "(" + maSPoints[i].sGetPoint(",") + ")";
  }
  // The std::string is needed because two character pointers cannot be joined with +.
  text += std::string(" }, Apply=") + (moApply ? "YES" : "NO");
}
