#pragma once
// Reading the window back into an image and writing it as a PNG file.

#include <string>

#include "platform/core/Result.h"
#include "platform/render/PatternTexture.h"
#include "platform/render/gl/Window.h"

namespace laga::gl {

/// The default framebuffer's back buffer (what the next `present` shows), rows from the top.
/// Call after drawing and before presenting.
TextureImage readFramebuffer(Size drawable);

/// Writes `image` as an RGBA PNG, or says why it could not.
Status writePng(const std::string& path, const TextureImage& image);

}  // namespace laga::gl
