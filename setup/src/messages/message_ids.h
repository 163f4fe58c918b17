// The ids of the setup messages that the installer's operations report.
#pragma once

namespace msg {
constexpr unsigned uCommandMissing = 40009;    // "Command %1 does not exist"
constexpr unsigned uParamInvalid = 40010;      // "Command parameter %1 is invalid"
constexpr unsigned uParamCount = 40011;        // "Number of parameters for %1 is invalid"
constexpr unsigned uParamReplace = 40012;      // "Error replacing parameter %1"
constexpr unsigned uDriveMissing = 40017; // "Drive %1 does not exist"
constexpr unsigned uCopyFailed = 40020; // "File \"%2\" cannot be copied to \"%1\" ... %3"
constexpr unsigned uCopyLogFailed = 40021; // "File \"%2\" cannot be copied to \"%1\""
constexpr unsigned uFileInvalid = 40022; // "File \"%1\" is invalid"
constexpr unsigned uDeleteFailed = 40023; // "File \"%1\" cannot be deleted"
constexpr unsigned uFileMissing = 40024;       // "File \"%1\" does not exist"
constexpr unsigned uWriteFailed = 40026; // "File \"%1\" could not be written."
constexpr unsigned uVersionUnknown = 40027;    // "File version of %1 cannot be determined"
constexpr unsigned uGeneralError = 40031;      // "General error: %1"
constexpr unsigned uInvalidPath = 40033; // "Invalid path: %1"
constexpr unsigned uKeyNotRenamed = 40034; // "Key %1\\%2 cannot be renamed"
constexpr unsigned uSetupTooOld = 40039;       // the set-up needs a newer installer
constexpr unsigned uNoAccessDriver = 40049; // the database driver for access files is missing
constexpr unsigned uPatchVersion = 40050;      // the patch fits another version
constexpr unsigned uDsnExists = 40055; // "ODBC data source %1 already exists"
constexpr unsigned uDsnNotCreated = 40057; // "ODBC data source %1 cannot not be created"
constexpr unsigned uNoSection = 40061;         // "Parser error: %1"
constexpr unsigned uPathNotCreated = 40062; // "Path %1 cannot be created"
constexpr unsigned uPathNotDeleted = 40063; // "Path %1 cannot be deleted"
constexpr unsigned uPathMissing = 40064; // "Path %1 does not exist"
constexpr unsigned uRenameFailed = 40065; // a file cannot be renamed
constexpr unsigned uProcessNotStarted = 40068; // "Process %1 cannot be started:\n%2\nError=%3"
constexpr unsigned uKeyNotCreated = 40072; // "Key %1\\%2 cannot be created"
constexpr unsigned uKeyNotDeleted = 40073; // "Key %1\\%2 cannot be deleted"
constexpr unsigned uKeyMissing = 40074; // "Key %1\\%2 does not exist"
constexpr unsigned uKeyUnknown = 40075; // "Key %1 is unknown"
constexpr unsigned uKeyNameInvalid = 40076; // "Key name %1 is invalid"
constexpr unsigned uKeyValueInvalid = 40077; // "Key value %1 is invalid"
constexpr unsigned uValueNotDeleted = 40078; // "Value %1\\%2, %3 cannot be deleted"
constexpr unsigned uValueNotCreated = 40080; // "Value %1\\%2, %3 cannot be created"
constexpr unsigned uSoftwareEntry = 40089; // "Software entry %1 cannot be created"
constexpr unsigned uUninstallExists = 40094; // "Uninstall entry %1 already exists"
constexpr unsigned uUninstallNotCreated = 40095; // "Uninstall entry %1 cannot be created"
constexpr unsigned uMustBeProvided = 40102;    // "The %1 must absolutely be provided in %2."
constexpr unsigned uOtherBitness = 40115;      // installed as another bitness
constexpr unsigned uMoveFailed = 40121; // "Directory \"%1\" could not be moved to \"%2\""
constexpr unsigned uSetupBlocked = 40129; // the set-up was blocked by a value of the product key
constexpr unsigned uXmlParseError = 40142; // an XML parser error with file, line and reason
constexpr unsigned uCorruptInstallation = 40143; // no forced-uninstall script
constexpr unsigned uOfferAutofix = 40144; // the question of the forced uninstall
constexpr unsigned uInstalledIsSnapshot = 40146; // the installed build is a snapshot
constexpr unsigned uSetupIsSnapshot = 40147; // the build to install is a snapshot
constexpr unsigned uUnknownTest = 40156;       // "Warning: Unknown test criteria '%1'"
constexpr unsigned uRootsNotPairwise = 40161; // "Registry Key Roots are not pairwise: \"%1\" vs. \"%2\""
constexpr unsigned uCommandFailed = 40163;     // a failed command with its parameters
}  // namespace msg
