// The password digests that clients send are stored as a salted, slow hash
// (scrypt): a copy of the database gives no digest to log on with. The
// stored form is "scrypt$N$r$p$<salt>$<hash>", salt and hash in hex.
#pragma once

#include <string>

namespace devserver {

std::string sHashDigest(const std::string& digest);
// Whether the digest is the one the stored hash was made of (in constant
// time); false for a stored text that is no such hash.
bool oDigestMatches(const std::string& stored, const std::string& digest);
// Whether a stored text is a hash of this form (else it is a digest as a
// client sent it, from before the hashes).
bool oIsDigestHash(const std::string& stored);

}  // namespace devserver
