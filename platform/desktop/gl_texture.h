// One BGRA image as an OpenGL texture (padded to power-of-two sizes), drawn as
// two triangles from vertex arrays.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

#include "window_sizing.h"

namespace platform::desktop {

class GlTexture {
public:
    // Makes a new texture from the pixels and deletes the previous one. On
    // failure returns the text of the alert to show.
    std::string upload(const std::uint32_t* pixels, int width, int height);
    // Draws the image over the rectangle (window pixels, y downwards).
    void draw(const Placement& where) const;

    bool empty() const { return texture_ == 0; }
    Size size() const { return {width_, height_}; }

private:
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    float right_ = 1;   // the image's extent in texture coordinates
    float bottom_ = 1;
};

}  // namespace platform::desktop
