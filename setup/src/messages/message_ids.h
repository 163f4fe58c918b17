// The ids of the setup messages that the installer's operations report.
#pragma once

namespace msg {
constexpr unsigned uCommandMissing = 40009;    // "Command %1 does not exist"
constexpr unsigned uParamInvalid = 40010;      // "Command parameter %1 is invalid"
constexpr unsigned uParamCount = 40011;        // "Number of parameters for %1 is invalid"
constexpr unsigned uParamReplace = 40012;      // "Error replacing parameter %1"
constexpr unsigned uFileMissing = 40024;       // "File \"%1\" does not exist"
constexpr unsigned uVersionUnknown = 40027;    // "File version of %1 cannot be determined"
constexpr unsigned uGeneralError = 40031;      // "General error: %1"
constexpr unsigned uSetupTooOld = 40039;       // the set-up needs a newer installer
constexpr unsigned uPatchVersion = 40050;      // the patch fits another version
constexpr unsigned uNoSection = 40061;         // "Parser error: %1"
constexpr unsigned uPathMissing = 40064;       // "Path %1 does not exist"
constexpr unsigned uMustBeProvided = 40102;    // "The %1 must absolutely be provided in %2."
constexpr unsigned uOtherBitness = 40115;      // installed as another bitness
constexpr unsigned uXmlParseError = 40142;     // an XML parser error with file, line and reason
constexpr unsigned uUnknownTest = 40156;       // "Warning: Unknown test criteria '%1'"
constexpr unsigned uCommandFailed = 40163;     // a failed command with its parameters
}  // namespace msg
