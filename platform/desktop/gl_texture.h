// One BGRA image as an OpenGL texture (padded to power-of-two sizes), drawn as
// two triangles from vertex arrays. The texture object is made once and its
// storage once per image size; each new image is written into it in place.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <string>

#include "window_sizing.h"

namespace platform::desktop {

class GlTexture {
public:
    // Puts the pixels into the texture. On failure returns the text of the
    // alert to show.
    std::string upload(const std::uint32_t* pixels, int width, int height);
    // Draws the image over the rectangle (window pixels, y downwards).
    void draw(const Placement& where) const;

    bool empty() const { return !has_image_; }
    Size size() const { return {width_, height_}; }

private:
    // Storage of the padded size for an image of this size; false when the
    // driver refuses it.
    bool make_storage(int width, int height);

    GLuint texture_ = 0;
    bool has_image_ = false;
    bool scaled_ = false;  // the driver took no padded storage: GLU scales every image
    int width_ = 0;
    int height_ = 0;
    float right_ = 1;   // the image's extent in texture coordinates
    float bottom_ = 1;
};

}  // namespace platform::desktop
