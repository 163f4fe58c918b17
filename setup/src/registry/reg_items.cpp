// The items of an AddReg block write themselves in the current view.
#include "registry/installer_registry.h"

bool CRegCreateKey::oWrite(bool overwrite) { return oCreateRegKeyLogged(mhRoot, msKey, overwrite, 0); }

bool CRegSetBase::oWrite(bool overwrite) {
  if (!overwrite && oRegValueExist(mhRoot, msKey, msName, 0)) return true;
  return oSetValue();
}

bool CRegSetChar::oSetValue() { return oSetRegString(mhRoot, msKey, msName, msText, -1, 0); }

bool CRegSetCharUnicode::oSetValue() { return oSetRegMultiStringW(mhRoot, msKey, msName, msText, 0); }

bool CRegSetDWord::oSetValue() { return oSetRegDWord(mhRoot, msKey, msName, muNumber, 0); }

// Bytes of the text types are UTF-16 text, as a registry export writes them.
bool CRegSetBin::oSetValue() {
  const DWORD type = static_cast<DWORD>(miType);
  if (type == REG_MULTI_SZ || type == REG_SZ || type == REG_EXPAND_SZ)
    return oSetRegBinaryW(mhRoot, msKey, msName, mvBytes, type, 0);
  return oSetRegBinary(mhRoot, msKey, msName, mvBytes, type, 0);
}
