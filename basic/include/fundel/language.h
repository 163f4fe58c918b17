// The languages of message texts and formats.
#pragma once

#include <cstdint>

enum eLanguage : std::int32_t {
  eLangNeutral = 0,
  eLangGerman = 1,   // Windows 1031; also the fallback for unknown values
  eLangEnglish = 2,  // 1033
  eLangFrench = 3,   // 1036
};
