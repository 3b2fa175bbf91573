#pragma once
// Reading the window back into an image and writing it as a PNG file.

#include <string>

#include "platform/render/PatternTexture.h"
#include "platform/render/gl/Window.h"

namespace laga::gl {

/// The default framebuffer's back buffer (what the next `present` shows), rows from the top.
/// Call after drawing and before presenting.
TextureImage readFramebuffer(Size drawable);

/// Writes `image` as an RGBA PNG; false with a reason in `error`.
bool writePng(const std::string& path, const TextureImage& image, std::string* error = nullptr);

}  // namespace laga::gl
