// What the server-call tests share: a recorder of the boxes the frame's
// stand-in shows, and a sample development server per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev_server_fixture.h"
#include "loopback_binding.h"
#include "quillon/server/binding.h"
#include "fenestra/messages.h"
#include "quillon/base/globals.h"

namespace server_test {

struct SShownBox {
  std::wstring sText;
  UINT uStyle = 0;
};

// Records the boxes shown while it lives; sets the session and the process
// to the language given.
class CShownBoxes {
 public:
  explicit CShownBoxes(eLanguage language = eLangEnglish) : mPrevious(SetMessageBoxFunction(&Record)) {
    rvBoxes().clear();
    ClearServerConnectionLost();  // a loss an earlier case left is not said again
    gSession.miLanguage = language;
    SetUserLanguage(language, false);
  }
  ~CShownBoxes() { SetMessageBoxFunction(mPrevious); }
  CShownBoxes(const CShownBoxes&) = delete;
  CShownBoxes& operator=(const CShownBoxes&) = delete;
  const std::vector<SShownBox>& rvShown() const { return rvBoxes(); }

 private:
  static std::vector<SShownBox>& rvBoxes() {
    static std::vector<SShownBox> boxes;
    return boxes;
  }
  static int Record(const wchar_t* text, const wchar_t*, UINT style, LANGID) {
    rvBoxes().push_back({text ? text : L"", style});
    return 1;
  }
  PFN_MessageBoxExW mPrevious;
};

// A port on which nothing listens.
std::string sClosedPort();

}  // namespace server_test
