// The publication database writer of a run. Built by the publication-database
// issue; until then an empty class.
#pragma once

class CDBPublish {
 public:
  CDBPublish() = default;
  CDBPublish(const CDBPublish&) = delete;
  CDBPublish& operator=(const CDBPublish&) = delete;
};
