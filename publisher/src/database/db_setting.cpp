/*
 * Splits a server setting at the bars and fills user and decoded password only from three fields
 * on; an empty setting gives empty connection data.
 */
#include "database/db_setting.h"

#include <vector>

#include "fundel/cipher.h"
#include "fundel/strings.h"

namespace pressel {
SConnectionData SplitServerSetting(const std::string& setting) {
  std::vector<std::string> fields;
  SplitString(fields, setting, '|');
  SConnectionData data;
  if (fields.empty()) return data;
  data.sConnection = fields[0];
  if (fields.size() >= 3) {
    data.sUserID = fields[1];
    data.sPassword = sDecodeText(fields[2]);
  }
  return data;
}
}  // namespace pressel
