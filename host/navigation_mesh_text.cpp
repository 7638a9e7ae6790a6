/*
 * Writes a navigation mesh's arrays as text, with the vertices flattened into one run of
 * coordinates and each polygon as an array of its own.
 */
#include "navigation_mesh_text.h"

#include <cstdio>

namespace host {

std::string NavigationMeshText::number(double value) {
    // Negative zero also equals 0.0 and is caught here, since %g would print it as "-0".
    if (value == 0.0) {
        return "0";
    }
    char text[32];
    // %g rounds 12.3456789 to 12.3457 and drops trailing zeros, so 1.50 becomes 1.5.
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string NavigationMeshText::vertices(const godot::PackedVector3Array &vertices) {
    std::string text = "PackedVector3Array(";
    for (int64_t i = 0; i < vertices.size(); i++) {
        const godot::Vector3 &v = vertices[i];
        text += (i > 0 ? ", " : "") + number(v.x) + ", " + number(v.y) + ", " + number(v.z);
    }
    return text + ")";
}

std::string NavigationMeshText::polygons(const std::vector<godot::PackedInt32Array> &polygons) {
    std::string text = "[";
    for (size_t i = 0; i < polygons.size(); i++) {
        text += i > 0 ? ", PackedInt32Array(" : "PackedInt32Array(";
        for (int64_t j = 0; j < polygons[i].size(); j++) {
            text += (j > 0 ? ", " : "") + std::to_string(polygons[i][j]);
        }
        text += ")";
    }
    return text + "]";
}

} // namespace host
