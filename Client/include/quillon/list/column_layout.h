// The saved column layout of one document list: the display order of every
// column the list ever showed, each column's width and its filter value
// (with the history of typed filter texts). Columns are known by their
// header text, compared without case. The layout lives under the client's
// registry key + "\" + key.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fenestra/filters.h"

struct SColumnState {
  std::uint32_t muID = 0;
  std::uint32_t muWidth = 80;
  std::unique_ptr<CFiltVal> mpFilter;
};

struct SHeaderTextLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

class CColumnLayout {
 public:
  explicit CColumnLayout(std::wstring key) : msKey(std::move(key)) {}
  CColumnLayout(const CColumnLayout& other);
  CColumnLayout& operator=(const CColumnLayout& other);

  void Load();
  void Save() const;
  // Registers a column that the list adds and marks it shown; the width to use.
  std::uint32_t uAddColumn(const std::wstring& header, const std::wstring& filterName, std::uint32_t defaultWidth,
                           int filterType, bool isDate);
  void MoveColumn(const std::wstring& header, int position);
  void SetColumnWidth(const std::wstring& header, std::uint32_t width);
  CFiltVal* pCGetFilter(const std::wstring& header) const;
  // The control's column indices in display order.
  void GetShownOrder(std::vector<int>& order) const;
  void ClearShown() { mmapShown.clear(); }

  const std::wstring& rsGetKey() const { return msKey; }
  const std::vector<std::uint32_t>& rvGetOrder() const { return mvOrder; }
  const SColumnState* pGetState(const std::wstring& header) const;

 private:
  std::wstring msKey;
  std::int32_t miHighestID = -1;
  std::map<std::wstring, std::unique_ptr<SColumnState>, SHeaderTextLess> mmapColumns;
  std::vector<std::uint32_t> mvOrder;
  std::map<std::uint32_t, std::int32_t> mmapShown;
};
