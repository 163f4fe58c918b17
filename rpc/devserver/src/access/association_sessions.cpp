/*
 * Keeps the open sessions in one map keyed by session id, each entry carrying the association it
 * was added for, all under one mutex. Looking up by association or by user id therefore walks the
 * whole map. vOf returns copies, so a later SetDigest or Remove does not reach a list already
 * handed out.
 */
#include "access/association_sessions.h"

namespace devserver {

void CAssociationSessions::Add(std::uint64_t association, const SAssociationSession& session) {
  std::lock_guard lock(mMutex);
  // Adding a session id that is already present replaces its entry, the association included.
  mSessions[session.iSessionId] = SEntry{association, session};
}

void CAssociationSessions::Remove(std::int64_t sessionId) {
  std::lock_guard lock(mMutex);
  mSessions.erase(sessionId);
}

std::vector<SAssociationSession> CAssociationSessions::vOf(std::uint64_t association) const {
  std::vector<SAssociationSession> found;
  std::lock_guard lock(mMutex);
  for (const auto& [id, entry] : mSessions)
    if (entry.uAssociation == association) found.push_back(entry.session);
  return found;
}

void CAssociationSessions::SetDigest(std::int32_t userId, const std::string& digest) {
  std::lock_guard lock(mMutex);
  for (auto& [id, entry] : mSessions)
    if (entry.session.iUserId == userId) entry.session.sDigest = digest;
}

}  // namespace devserver
