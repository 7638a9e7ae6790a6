#pragma once

#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/string.hpp>

#include <cstdint>

namespace engine {

// An ArrayMesh surface as the engine stores it (one dictionary of `_surfaces`: "format", "primitive",
// "vertex_count", "vertex_data", "attribute_data", "index_count", "index_data", "aabb", ...) and as arrays
// (Mesh::ARRAY_MAX entries, as surface_get_arrays gives them).
//
// The format's bits 35 and up hold its version: 0 for files of 4.0 and 4.1, whose vertex data interleaves
// positions with normals and tangents, 1 for 4.2, whose vertex data holds every position first and then every
// normal and tangent. With ARRAY_FLAG_COMPRESS_ATTRIBUTES (4.2) a position is four 16-bit fractions of the
// surface's box. Normals and tangents are octahedral pairs of 16-bit fractions, colours four bytes, UVs two
// floats (two 16-bit fractions when compressed); indices are 16-bit, or 32-bit past 65536 vertices.
namespace mesh_surface_format {

constexpr uint64_t VERSION_SHIFT = 35;
constexpr uint64_t VERSION_MASK = 0xff;
constexpr uint64_t CURRENT_VERSION = 1;

// Positions and indices of every version; normals, tangents, colours and UVs of an uncompressed 4.2 surface (the
// rest of the stored data is only kept). False, with r_error saying why, when the dictionary is not a surface of
// the engine's or its bytes do not match its format.
bool decode(const godot::Dictionary &p_stored, godot::Array &r_arrays, godot::String &r_error);

// The stored form, uncompressed and in the current version, of the vertex, normal, tangent, colour, UV, UV2 and
// index arrays and their LODs (distance to PackedInt32Array of indices). False, with r_error, for arrays that do not
// fit together or that the layer does not store (custom channels, bones and weights).
bool encode(godot::Mesh::PrimitiveType p_primitive, const godot::Array &p_arrays, const godot::Dictionary &p_lods,
            uint64_t p_flags, godot::Dictionary &r_stored, godot::String &r_error);

} // namespace mesh_surface_format

} // namespace engine
