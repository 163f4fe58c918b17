// Fuzz target over the hints of database error texts: the lock-limit test
// and the parse of DB2 foreign-key violations down to the table names.
#include <cstdint>
#include <string>

#include "pressel/messages.h"
#include "pubdb/db_publish.h"
#include "win/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CDBPublish writer(nullptr);
  const std::wstring text = sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
  (void)writer.sGetDBErrorHint(text);
  (void)writer.sGetDBErrorHint(L"[DB2/NT64] SQL0530N " + text);
  // The hub keeps every message: empty it now and then.
  static unsigned calls = 0;
  if (++calls % 4096 == 0) {
    rCGetMsgInst().CleanUp();
    rCGetMsgInst().Init();
  }
  return 0;
}
