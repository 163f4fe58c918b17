// Natural-order sort key: digit runs compare by value, so "Item 2" < "Item 10".
#pragma once

#include <string>
#include <utility>
#include <vector>

// The key holds its text and, made once, a byte form of its runs whose byte
// order is the order the runs' parts (CVal) give pairwise; a comparison is
// one comparison of the byte forms, and only equal forms ("a07", "a7")
// compare the texts.
class CStringNumMix {
 public:
  // One run of the text. Comparisons give -1, 0 or 1 for this part being
  // smaller, equal or greater.
  class CVal {
   public:
    virtual int iCompareStr(const std::wstring& text) const = 0;
    virtual int iCompareNum(unsigned value) const = 0;
    virtual int iCompareVal(const CVal& other) const = 0;
    virtual ~CVal() = default;
  };
  class CValStr;
  class CValNum;

  explicit CStringNumMix(const std::wstring& text);
  // Widens byte by byte (sToWString) first.
  explicit CStringNumMix(const std::string& text);
  CStringNumMix(const CStringNumMix& other) = default;
  CStringNumMix& operator=(const CStringNumMix& other) = default;
  // The source is left empty (an empty text).
  CStringNumMix(CStringNumMix&& other) noexcept;
  CStringNumMix& operator=(CStringNumMix&& other) noexcept;
  ~CStringNumMix() = default;

  // -1, 0 or 1; 0 only for equal texts.
  int iCompare(const CStringNumMix& other) const;
  bool operator==(const CStringNumMix& other) const { return iCompare(other) == 0; }
  bool operator<(const CStringNumMix& other) const { return iCompare(other) < 0; }
  bool operator<=(const CStringNumMix& other) const { return iCompare(other) <= 0; }
  bool operator>(const CStringNumMix& other) const { return iCompare(other) > 0; }
  bool operator>=(const CStringNumMix& other) const { return iCompare(other) >= 0; }

 private:
  std::wstring msText;
  std::string msKey;
};

class CStringNumMix::CValStr : public CVal {
 public:
  explicit CValStr(std::wstring text) : msText(std::move(text)) {}
  int iCompareStr(const std::wstring& text) const override;
  int iCompareNum(unsigned value) const override;
  int iCompareVal(const CVal& other) const override;
  const std::wstring& rsText() const { return msText; }

 private:
  std::wstring msText;
};

// A digit run of at most 9 digits.
class CStringNumMix::CValNum : public CVal {
 public:
  explicit CValNum(unsigned value) : muValue(value) {}
  int iCompareStr(const std::wstring& text) const override;
  int iCompareNum(unsigned value) const override;
  int iCompareVal(const CVal& other) const override;
  unsigned uValue() const { return muValue; }

 private:
  unsigned muValue;
};
