#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The size an image file gives in its header, read without decoding the image: PNG, JPEG, WebP, SVG (its
// width and height, else its view box, times p_svg_scale as the importer rasterises it) and Radiance HDR.
struct ImageHeader {
    int32_t width = 0;
    int32_t height = 0;

    // False when the file cannot be read or is none of those formats.
    static bool read(const std::string &p_file, double p_svg_scale, ImageHeader &r_header);
};

} // namespace engine
