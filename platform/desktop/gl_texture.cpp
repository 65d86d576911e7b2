#include "gl_texture.h"

#include <GL/glu.h>

namespace platform::desktop {

namespace {

int power_of_two_at_least(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

std::string GlTexture::upload(const std::uint32_t* pixels, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    const int padded_width = power_of_two_at_least(width);
    const int padded_height = power_of_two_at_least(height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, padded_width, padded_height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    float right = static_cast<float>(width) / static_cast<float>(padded_width);
    float bottom = static_cast<float>(height) / static_cast<float>(padded_height);
    if (glGetError() != GL_NO_ERROR) {
        // The plain upload failed: let GLU scale the image to a size the driver takes.
        if (gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels) != 0) {
            glDeleteTextures(1, &texture);
            return "gluBuild2DMipmaps failed";
        }
        right = bottom = 1;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    texture_ = texture;
    width_ = width;
    height_ = height;
    right_ = right;
    bottom_ = bottom;
    return {};
}

void GlTexture::draw(const Placement& where) const {
    if (texture_ == 0) return;
    const float l = static_cast<float>(where.left), t = static_cast<float>(where.top);
    const float r = l + static_cast<float>(where.width), b = t + static_cast<float>(where.height);
    const GLfloat vertices[] = {l, t, r, t, r, b, l, t, r, b, l, b};
    const GLfloat coordinates[] = {0, 0, right_, 0, right_, bottom_, 0, 0, right_, bottom_, 0, bottom_};
    glBindTexture(GL_TEXTURE_2D, texture_);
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
