#include "platform/render/gl/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>

#include "platform/core/Utf8.h"

namespace laga::gl {

TextureImage readFramebuffer(Size drawable) {
    TextureImage image{drawable.width, drawable.height, {}};
    if (drawable.width <= 0 || drawable.height <= 0) return image;
    const std::size_t row = static_cast<std::size_t>(drawable.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(drawable.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable.width, drawable.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // OpenGL's rows run from the bottom; images run from the top.
    for (int y = 0; y < drawable.height; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(drawable.height - 1 - y) * row], row);
    // The window has no use for alpha: store it opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

Status writePng(const std::string& path, const TextureImage& image) {
    if (image.empty()) return fail("the image is empty");
    // Through a stream opened by the UTF-8 path: stb's own fopen would read the name in the
    // ANSI code page on Windows.
    std::ofstream out(pathFromUtf8(path), std::ios::binary);
    const auto write = [](void* stream, void* data, int size) {
        static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(data), size);
    };
    if (!out ||
        !stbi_write_png_to_func(write, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4) ||
        !out.flush())
        return fail("cannot write {}", path);
    return {};
}

}  // namespace laga::gl
