/*
 * Keeps one BGRA image in an OpenGL texture and draws it as a textured rectangle. upload makes the
 * texture object on its first call and, when the image size changes, asks make_storage for padded
 * power-of-two storage, then writes the pixels into its corner. If the storage or the write fails,
 * GLU scales the image instead, and later images of the same size take that path too. right_ and
 * bottom_ hold how much of the texture the image covers, and draw uses them as texture
 * coordinates.
 */
#include "gl_texture.h"

#include <GL/glu.h>

#include <bit>

namespace platform::desktop {

namespace {

// glGetError returns one flag per call, so this loop drains them all; the next check then sees
// only the call that follows.
void clear_gl_errors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

bool GlTexture::make_storage(int width, int height) {
    // A 300 x 200 image gets 512 x 256 storage, so right_ = 300/512 ≈ 0.586 and bottom_ = 200/256
    // ≈ 0.781.
    const int padded_width = static_cast<int>(std::bit_ceil(static_cast<unsigned>(width)));
    const int padded_height = static_cast<int>(std::bit_ceil(static_cast<unsigned>(height)));
    clear_gl_errors();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, padded_width, padded_height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) return false;
    right_ = static_cast<float>(width) / static_cast<float>(padded_width);
    bottom_ = static_cast<float>(height) / static_cast<float>(padded_height);
    return true;
}

std::string GlTexture::upload(const std::uint32_t* pixels, int width, int height) {
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const bool new_size = !has_image_ || width != width_ || height != height_;
    // A failed make_storage sets scaled_, so the sub-image write is skipped and GLU takes over.
    if (new_size) scaled_ = !make_storage(width, height);
    clear_gl_errors();
    if (!scaled_) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    if (scaled_ || glGetError() != GL_NO_ERROR) {
        // The plain upload failed: let GLU scale the image to a size the driver takes.
        scaled_ = true;
        if (gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels) != 0) {
            // With has_image_ false, draw shows nothing and the next upload makes new storage.
            has_image_ = false;
            return "gluBuild2DMipmaps failed";
        }
        // GLU stretches the image over the whole texture, so the full 0..1 range applies.
        right_ = bottom_ = 1;
    }
    has_image_ = true;
    width_ = width;
    height_ = height;
    return {};
}

void GlTexture::draw(const Placement& where) const {
    if (!has_image_) return;
    const float l = static_cast<float>(where.left), t = static_cast<float>(where.top);
    const float r = l + static_cast<float>(where.width), b = t + static_cast<float>(where.height);
    // Two triangles share the top-left and bottom-right corners; texture row 0 goes to the top
    // edge.
    const GLfloat vertices[] = {l, t, r, t, r, b, l, t, r, b, l, b};
    const GLfloat coordinates[] = {0, 0, right_, 0, right_, bottom_, 0, 0, right_, bottom_, 0, bottom_};
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Set on every draw because smooth may differ from one call to the next.
    const GLfloat filter = where.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

}  // namespace platform::desktop
