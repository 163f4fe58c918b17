// Raw vocabulary tables of both schema generations; the CTag instances copy
// them into their members once, when the library is loaded.
#pragma once

#include <array>

namespace pressel_vocabulary {

struct SBrexPair {
    const wchar_t* pcPath;    // attribute path ending
    const wchar_t* pcPrefix;  // value prefix
};

struct SXrefKey {
    const wchar_t* pcText;
    int iType;  // eXREFType
};

struct SXrefText {
    int iType;  // eXREFType
    const wchar_t* pcText;
};

extern const std::array<const wchar_t*, 390> kNamesIssue2;
extern const std::array<const wchar_t*, 390> kNamesIssue4;
extern const std::array<const wchar_t*, 92> kRelPathsIssue2;
extern const std::array<const wchar_t*, 92> kRelPathsIssue4;
extern const std::array<const wchar_t*, 31> kPathsIssue2;
extern const std::array<const wchar_t*, 31> kPathsIssue4;
extern const std::array<const wchar_t*, 42> kSuppls;
extern const std::array<const wchar_t*, 32> kCfgs;
extern const std::array<const wchar_t*, 28> kVXNames;
extern const std::array<const char*, 10> kLowerAttribs;

extern const std::array<SBrexPair, 29> kBrexPairsIssue2;
extern const std::array<SBrexPair, 61> kBrexPairsIssue4;
extern const std::array<const wchar_t*, 97> kTagElemsIssue2;
extern const std::array<const wchar_t*, 60> kTagElemsIssue4;
extern const std::array<SXrefText, 13> kXrefTextsIssue2;
extern const std::array<SXrefText, 13> kXrefTextsIssue4;
extern const std::array<SXrefKey, 29> kXrefKeysIssue2;  // the first 13 repeat the texts
extern const std::array<SXrefKey, 25> kXrefKeysIssue4;
extern const std::array<unsigned, 53> kCascNamesIssue2;
extern const std::array<unsigned, 30> kCascNamesIssue4;

}  // namespace pressel_vocabulary
