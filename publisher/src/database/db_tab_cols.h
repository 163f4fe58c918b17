// The columns of the publication database after each table's id column, in
// declaration order, and the order in which DefineCols walks the tables.
#pragma once

#include <cstddef>

#include "tabulo/orm.h"

namespace pressel_pubdb {

struct SPubDbCol {
  const wchar_t* pcName;
  CDBOrmTableBaseW::eColType eType;
  CDBOrmTableBaseW::eColFlag eFlag;
  DWORD uSize;
  bool oFifth;  // the fifth argument of DefineCol
};

struct SPubDbTableCols {
  const wchar_t* pcTable;
  const SPubDbCol* pCols;
  std::size_t uCount;
};

// The tables in DefineCols order, each with its columns.
const SPubDbTableCols* pGetPubDbCols(std::size_t& count);
// The columns of Pub after ID_Pub.
const SPubDbTableCols& rGetPubDbPubCols();

}  // namespace pressel_pubdb
