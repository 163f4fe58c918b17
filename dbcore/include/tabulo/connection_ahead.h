// A database connection opened on a thread of its own before it is needed,
// so that the driver's load and its first reading of the database happen
// beside other work. The first CDBCoreBase::Connect in the process with the
// same connection text, user and password takes it over, waiting for the open
// where it is still under way. The password is asked for on that thread as
// well (its store may be slow to open). A failed open is dropped: that
// Connect opens again and meets the failure itself. One connection is opened
// ahead at a time; a newer one replaces an older one that was not taken.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tabulo/db_core.h"

class CConnectionAhead {
 public:
  CConnectionAhead(std::string connection, std::string user, std::function<std::string()> password);
  CConnectionAhead(const CConnectionAhead&) = delete;
  CConnectionAhead& operator=(const CConnectionAhead&) = delete;
  // Waits for the open; a connection that was not taken is closed.
  ~CConnectionAhead();
  // Whether a Connect took the connection (true only once it was open).
  bool oWasTaken() const;

  struct SState;

 private:
  std::shared_ptr<SState> mpState;
};

// For CDBCoreBase::Connect: the open connection made ahead for these data
// (which it takes), else null.
ConnectionPtr pTakeConnectionAhead(const SConnectionData& data);
