// The GIF previews of the sample's graphics, drawn here: a pump with its
// pipe and flow arrow, 64 x 48 pixels at 4 bits per pixel, on a
// light ground or on a transparent one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "store/database.h"

namespace devserver {

inline constexpr std::uint32_t kPreviewWidth = 64, kPreviewHeight = 48;

// The picture GIF encoded; the variant picks the pump's colour. With
// transparent the ground is the palette's transparent index 0. Empty when
// the encoder fails.
std::vector<unsigned char> vDrawPreviewGif(std::int32_t variant, bool transparent);

// Writes the preview of every graphic row of the project where the client
// asks for it: "<project id>\Prvw\<stem>_<file id>.gif" below the store.
// The graphic with transparentFileId gets the transparent ground.
void WriteSamplePreviews(CServerDatabase& database, const std::filesystem::path& files, std::int64_t project,
                         std::int32_t transparentFileId);

}  // namespace devserver
