// The message id of the CVXException a call throws, 0 when it throws none.
#pragma once

#include "fundel/exception.h"
#include "win/types.h"

// Wide exceptions give their id plus guWideMark, so a test sees the width.
constexpr DWORD guWideMark = 100000;

template <class F>
DWORD uThrownId(F&& call, bool markWide = false) {
  try {
    call();
  } catch (const CVXExceptionA& e) {
    return e.uGetErrID();
  } catch (const CVXExceptionW& e) {
    return e.uGetErrID() + (markWide ? guWideMark : 0);
  }
  return 0;
}
