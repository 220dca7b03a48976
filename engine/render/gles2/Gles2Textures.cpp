/*
 * Makes textures and framebuffers, fills them and reads them back on the current context. Each
 * function that binds an object first asks GL what was bound and rebinds that before it returns; a
 * creation that failed deletes its new object after the rebind. A texture left unfilled by
 * createTexture gets its texels through uploadRows, createFramebuffer turns a texture into a
 * render target, and readFramebuffer copies the pixels out, with flipRows for the top-first order.
 */
#include "engine/render/gles2/Gles2Textures.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine::render::gles2 {

namespace {

GLint currentBinding(GLenum query) {
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}

}  // namespace

unsigned int createTexture(int width, int height, const std::uint8_t* rgba, bool clearIfNull,
                           ErrorCheck check) {
    if (width <= 0 || height <= 0) return 0;
    GLint previous = currentBinding(GL_TEXTURE_BINDING_2D);
    std::vector<std::uint8_t> transparent;
    if (!rgba && clearIfNull) {
        // Four zero bytes per texel, so 2 x 3 pixels take 24. The vector lives until the function
        // returns, so `rgba` stays valid through the upload.
        transparent.assign(std::size_t(width) * std::size_t(height) * 4, 0);
        rgba = transparent.data();
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter reads mipmaps. With level 0 alone such a texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    bool failed = check == ErrorCheck::Now && glGetError() != GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    if (failed) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

unsigned int createTextureFilledBy(const std::function<bool()>& fill, ErrorCheck check) {
    GLint previous = currentBinding(GL_TEXTURE_BINDING_2D);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    bool failed = !fill();
    // The GL check stands before `|| failed` so that, with Now, glGetError runs even when `fill`
    // returned false and its error is not left for a later check.
    failed = (check == ErrorCheck::Now && glGetError() != GL_NO_ERROR) || failed;
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    if (failed) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

bool uploadRows(unsigned int texture, int firstRow, int width, int rows, const std::uint8_t* rgba) {
    GLint previous = currentBinding(GL_TEXTURE_BINDING_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    bool failed = glGetError() != GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return !failed;
}

unsigned int createFramebuffer(unsigned int texture) {
    GLint previous = currentBinding(GL_FRAMEBUFFER_BINDING);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Completeness can be asked only while the framebuffer is bound, hence before the old binding
    // returns.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    return framebuffer;
}

void readFramebuffer(unsigned int framebuffer, int width, int height, bool topRowFirst,
                     std::vector<std::uint8_t>& rgba) {
    GLint previous = currentBinding(GL_FRAMEBUFFER_BINDING);
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (topRowFirst) flipRows(rgba, width, height);
}

void flipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    std::size_t rowBytes = std::size_t(width) * 4;
    // The two rows walk towards each other: with height 5 they swap 0 with 4 and 1 with 3, and row
    // 2 stays. A height of 0 or 1 swaps nothing.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + std::ptrdiff_t(top * rowBytes),
                         rgba.begin() + std::ptrdiff_t((top + 1) * rowBytes),
                         rgba.begin() + std::ptrdiff_t(bottom * rowBytes));
    }
}

}  // namespace engine::render::gles2
