// Column values of the wiring rows.
#pragma once

#include <cstdint>

#include "tabulo/orm.h"

namespace pressel_pubdb_wiring {
// An integer column value that may be negative.
void AddSigned(CDBOrmTableBaseW& table, std::int32_t value);
}  // namespace pressel_pubdb_wiring
