// The ids of the messages that the registry, database-driver and COM
// commands and the system probes report.
#pragma once

namespace regmsg {
constexpr unsigned uParamInvalid = 40010;     // "Command parameter %1 is invalid"
constexpr unsigned uParamReplace = 40012;     // "Error replacing parameter %1"
constexpr unsigned uFileMissing = 40024;      // "File \"%1\" does not exist"
constexpr unsigned uKeyNotRenamed = 40034;    // "Key %1\%2 cannot be renamed"
constexpr unsigned uNoAccessDriver = 40049;   // the database driver for the access files is missing
constexpr unsigned uDsnExists = 40055;        // "ODBC data source %1 already exists"
constexpr unsigned uDsnNotCreated = 40057;    // "ODBC data source %1 cannot not be created"
constexpr unsigned uKeyNotCreated = 40072;    // "Key %1\%2 cannot be created"
constexpr unsigned uKeyNotDeleted = 40073;    // "Key %1\%2 cannot be deleted"
constexpr unsigned uKeyMissing = 40074;       // "Key %1\%2 does not exist"
constexpr unsigned uKeyUnknown = 40075;       // "Key %1 is unknown"
constexpr unsigned uKeyNameInvalid = 40076;   // "Key name %1 is invalid"
constexpr unsigned uKeyValueInvalid = 40077;  // "Key value %1 is invalid"
constexpr unsigned uValueNotDeleted = 40078;  // "Value %1\%2, %3 cannot be deleted"
constexpr unsigned uValueNotCreated = 40080;  // "Value %1\%2, %3 cannot be created"
constexpr unsigned uRootsNotPairwise = 40161; // "Registry Key Roots are not pairwise: "
}  // namespace regmsg
