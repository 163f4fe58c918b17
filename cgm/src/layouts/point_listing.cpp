// Listing text of the point layouts.
#include <string>

#include "fundel/numbers.h"
#include "layouts/layouts.h"

void CStructPoint::OutValues(std::string& text) const {
  text += " Values=";
  Out(mSPoint, text);
}

void CStructPoint::Out(eOutput, const char*, std::string& text) const { OutValues(text); }

void CStructPoint2::OutValues(std::string& text) const {
  text += "Values=[";
  CStructPoint::Out(mSFirst, text);
  text += ' ';
  CStructPoint::Out(mSSecond, text);
  text += ']';
}

void CStructPoint2::Out(eOutput, const char*, std::string& text) const { OutValues(text); }

void CStructPoint3::OutValues(std::string& text) const {
  text += " Values=";
  for (int i = 0; i < 3; ++i) {
    if (i) text += ' ';
    CStructPoint::Out(maSPoints[i], text);
  }
}

void CStructPoint3::Out(eOutput, const char*, std::string& text) const { OutValues(text); }

void CStructPoint3V4::OutValues(std::string& text) const {
  CStructPoint3::OutValues(text);
  text += " vector=";
  for (double v : {mSStart.x, mSStart.y, mSEnd.x, mSEnd.y}) {
    text += ' ';
    text += sGetStrDblA(v, "%g");
  }
}

void CStructPoint3V4::Out(eOutput, const char*, std::string& text) const { OutValues(text); }

void CStructPointN::OutValues(std::string& text) const {
  text += " Values=";
  for (const SPoint& point : mvSPoints) {
    text += ' ';
    CStructPoint::Out(point, text);
  }
}

void CStructPointN::Out(eOutput, const char*, std::string& text) const { OutValues(text); }
