// The sessions of each association group: a session is valid only on the
// connections of the group that logged on, whatever user id a call names.
// The log-on's password digest stays with its session for the own-account
// dialog, which compares an old password against it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

struct SAssociationSession {
  std::int64_t iSessionId = 0;
  std::int32_t iUserId = 0;
  std::string sDigest;
};

class CAssociationSessions {
 public:
  void Add(std::uint64_t association, const SAssociationSession& session);
  void Remove(std::int64_t sessionId);
  std::vector<SAssociationSession> vOf(std::uint64_t association) const;
  // The user's new digest for every session of his.
  void SetDigest(std::int32_t userId, const std::string& digest);

 private:
  struct SEntry {
    std::uint64_t uAssociation;
    SAssociationSession session;
  };
  mutable std::mutex mMutex;
  std::map<std::int64_t, SEntry> mSessions;  // by session id
};

}  // namespace devserver
