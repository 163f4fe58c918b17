// The check of a downloaded program before it is started: a detached
// signature beside it, made by the one certificate the client trusts.
#pragma once

#include <string>

// True when the signature file (DER, detached, over the program's bytes as
// they are) verifies and every signer is the certificate of the PEM file;
// certificates carried in the signature count for nothing. A missing or
// unreadable file of the three is false.
bool oIsSignedBy(const std::wstring& program, const std::wstring& signature, const std::wstring& certificate);
