// Helpers of the CGM library's tests: byte strings from hex text, a metafile
// state with a message set, framing of one element, and thrown exceptions.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fundel/exception.h"
#include "fundel/messages.h"
#include "metafold/element.h"
#include "metafold/state.h"
#include "metafold/messages.h"

// "01 02 ff" -> the three bytes; blanks are ignored.
inline std::string sBytes(const std::string& hex) {
  std::string out;
  int high = -1;
  for (char c : hex) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      out += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  return out;
}

// The bytes as "01 02 ff".
inline std::string sHex(const char* data, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    if (i) out += ' ';
    out += digits[static_cast<unsigned char>(data[i]) >> 4];
    out += digits[static_cast<unsigned char>(data[i]) & 15];
  }
  return out;
}

// A copy of an element's points, to compare with a list.
inline std::vector<SPoint> vPoints(std::span<const SPoint> points) { return {points.begin(), points.end()}; }

// A state reset to the defaults that collects its messages.
struct CTestState {
  SGlobalParams S;
  std::set<std::string> Messages;
  CTestState() {
    S.SetDefaults(nullptr, false, false);
    S.pMessages = &Messages;
  }
};

// One element in a buffer of its own, with the guard byte a file keeps
// behind its data; Info is decoded by GetHeader.
struct CFramed {
  std::string Bytes;
  SInfo Info;
  CFramed(const std::string& bytes, SGlobalParams& state, eCGMElem type) : Bytes(bytes + std::string(1, '\0')) {
    Info.pcData = Bytes.data();
    Info.pSGlobalParams = &state;
    CStructCGM::GetHeader(Bytes.data() + bytes.size(), Info);
    Info.eType = type;
  }
};

// A short-form header word for class, id and length.
inline std::string sHeader(int cls, int id, int length) {
  const int word = (cls << 12) | (id << 5) | length;
  return std::string{static_cast<char>(word >> 8), static_cast<char>(word & 0xFF)};
}

// The id and first parameter of the CVXExceptionA a call throws; id 0 for none.
struct SThrown {
  DWORD uId = 0;
  std::string sParam1, sParam2;
};

template <class F>
SThrown SThrownBy(F&& call) {
  SThrown thrown;
  try {
    call();
  } catch (const CVXExceptionA& e) {
    thrown.uId = e.uGetErrID();
    thrown.sParam1 = e.rsGetParam1();
    thrown.sParam2 = e.rsGetParam2();
  }
  return thrown;
}

// The bytes of an element's encoding, header included.
inline std::string sEncoding(const CStructCGM& element) {
  const SInfo& info = element.rSGetInfo();
  return std::string(info.pcData, info.uLen + 2);
}

// The text of a message id in the current language with its parameters.
inline std::string sCgmMsg(MsgId id, const char* p1 = nullptr, const char* p2 = nullptr, const char* p3 = nullptr,
                           const char* p4 = nullptr) {
  return sCgmMessageText(id, p1, p2, p3, p4);
}
