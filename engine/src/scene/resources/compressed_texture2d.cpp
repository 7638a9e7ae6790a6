#include <godot_cpp/classes/compressed_texture2d.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

String CompressedTexture2D::get_load_path() const {
    return load_path;
}

int32_t CompressedTexture2D::_get_width() const {
    return size.x;
}

int32_t CompressedTexture2D::_get_height() const {
    return size.y;
}

void CompressedTexture2D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_load_path"), &CompressedTexture2D::get_load_path);
    // The file the importer wrote, which the layer never reads.
    ADD_PROPERTY(PropertyInfo(Variant::STRING, "load_path", PROPERTY_HINT_FILE, "*.ctex"), "", "get_load_path");
}

} // namespace godot
