// The call context of every server call and the rights of the session user.
#pragma once

#include <cstdint>

// User id, project id, user-interface language (1 German, 2 English) and the
// client's version id, in this order (16 bytes).
struct SSessionContext {
  std::int32_t miUserId;
  std::int32_t miProjectId;
  std::int32_t miLanguage;
  std::int32_t miClientVersionId;
};

// Two flag bytes and four rights levels; a smaller level is more rights, 6
// none, and levels compare as unsigned numbers.
struct SUserRights {
  bool mbAdministration;
  bool mbReviewWorkflowStatus;
  std::int32_t miLevel1;
  std::int32_t miDocuments;
  std::int32_t miGraphics;
  std::int32_t miToc;
};
