// DMRL rows, scripted message boxes and generated workbooks of the DMRL tests.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "calvo/excel_sheet.h"
#include "fenestra/messages.h"
#include "rpcmain/records_documents.h"

namespace quillon_test {

// Rows as the server sends them: a kind and 31 texts, null where absent.
class CDmrlRows {
 public:
  using Texts = std::array<std::optional<std::wstring>, 31>;
  void Add(std::int32_t kind, const Texts& texts) { mvRows.push_back({kind, texts}); }
  // The wire list over the held texts; valid while this object lives unchanged.
  const SDmrlRowList* pList() {
    mvBytes.assign(RpcListBytes<SDmrlRow>(mvRows.size()), std::byte{0});
    auto* list = reinterpret_cast<SDmrlRowList*>(mvBytes.data());
    list->miCount = static_cast<std::int32_t>(mvRows.size());
    for (std::size_t r = 0; r < mvRows.size(); ++r) {
      SDmrlRow& row = list->pItems()[r];
      row.miKind = mvRows[r].kind;
      wchar_t** cells = &row.mpwCell1;
      for (std::size_t t = 0; t < 31; ++t)
        cells[t] = mvRows[r].texts[t] ? mvRows[r].texts[t]->data() : nullptr;
    }
    return list;
  }

 private:
  struct SRow {
    std::int32_t kind;
    Texts texts;
  };
  std::vector<SRow> mvRows;
  std::vector<std::byte> mvBytes;
};

// Records every box and answers from a script (OK once the script is used up).
class CScriptedBoxes {
 public:
  explicit CScriptedBoxes(std::deque<int> answers = {}) : mPrevious(SetMessageBoxFunction(&Answer)) {
    SetUserLanguage(eLangEnglish, false);
    rState().texts.clear();
    rState().answers = std::move(answers);
  }
  ~CScriptedBoxes() { SetMessageBoxFunction(mPrevious); }
  CScriptedBoxes(const CScriptedBoxes&) = delete;
  CScriptedBoxes& operator=(const CScriptedBoxes&) = delete;
  const std::vector<std::wstring>& rvTexts() const { return rState().texts; }

 private:
  struct SState {
    std::vector<std::wstring> texts;
    std::deque<int> answers;
  };
  static SState& rState() {
    static SState state;
    return state;
  }
  static int Answer(const wchar_t* text, const wchar_t*, UINT, LANGID) {
    rState().texts.emplace_back(text ? text : L"");
    if (rState().answers.empty()) return IDOK;
    const int answer = rState().answers.front();
    rState().answers.pop_front();
    return answer;
  }
  PFN_MessageBoxExW mPrevious;
};

// One sheet of a generated workbook: a name, the top-left cell of its used
// range and its rows (header row first), every cell a string.
struct SBookSheet {
  std::wstring name;
  DWORD column = 0, row = 0;
  std::vector<std::vector<std::wstring>> cells;
};

inline void WriteBook(const std::wstring& path, const std::vector<SBookSheet>& sheets) {
  CExlAppl application;
  application.oStart();
  application.oCreateBook(static_cast<DWORD>(sheets.size()));
  CExlSheet sheet(application);
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    sheet.oOpen(static_cast<DWORD>(s));
    sheet.SetName(sheets[s].name.c_str());
    for (std::size_t r = 0; r < sheets[s].cells.size(); ++r)
      for (std::size_t c = 0; c < sheets[s].cells[r].size(); ++c)
        if (!sheets[s].cells[r][c].empty())
          sheet.SetValue(sheets[s].column + static_cast<DWORD>(c), sheets[s].row + static_cast<DWORD>(r),
                         L"'" + sheets[s].cells[r][c]);
  }
  application.oSaveAs(path);
}

}  // namespace quillon_test
