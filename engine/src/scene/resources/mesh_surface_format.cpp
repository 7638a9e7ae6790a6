/*
 * Converts a mesh surface between its stored dictionary of packed bytes and the array of
 * Mesh::ARRAY_MAX typed arrays that scripts use. Both directions first turn the format bits into a
 * Layout of strides and offsets with layout_of, so reader and writer agree on where each value
 * lies. decode and encode check types, sizes and indices, and the helpers then work on raw
 * pointers without bounds checks, so those checks must stay ahead of them. Failures return false
 * with a message in r_error. What encode writes is uncompressed and in the current version, while
 * decode also takes older and compressed surfaces.
 */
#include "scene/resources/mesh_surface_format.h"

#include <godot_cpp/variant/aabb.hpp>
#include <godot_cpp/variant/color.hpp>
#include <godot_cpp/variant/packed_byte_array.hpp>
#include <godot_cpp/variant/packed_color_array.hpp>
#include <godot_cpp/variant/packed_float32_array.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/packed_vector2_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <climits>
#include <cstring>

namespace engine::mesh_surface_format {

using namespace godot;

namespace {

bool has(uint64_t p_format, Mesh::ArrayFormat p_flag) {
    return (p_format & uint64_t(p_flag)) != 0;
}

// Where the arrays of one format lie. The vertex data holds the positions and then, from version 1, every vertex's
// normal and tangent; in version 0 those follow each position. The attribute data interleaves colours and UVs.
struct Layout {
    uint64_t version = 0;
    bool compressed = false;
    bool two_d = false;
    // Bytes of one position, or 0 when the format has no vertex array.
    int64_t position_size = 0;
    // Per vertex in the vertex data: the whole vertex in version 0, its position from version 1.
    int64_t vertex_stride = 0;
    // Per vertex after all the positions, from version 1.
    int64_t normal_stride = 0;
    // Counted from normal_base, with -1 for an absent array. In version 0 that base is the start
    // of the vertex, so a normal after a 12-byte position has offset 12; from version 1 its offset
    // is 0.
    int64_t normal_offset = -1;
    int64_t tangent_offset = -1;
    // Covers the custom channels too, although no offset is kept for them.
    int64_t attribute_stride = 0;
    int64_t color_offset = -1;
    int64_t uv_offset = -1;
    int64_t uv2_offset = -1;

    // Where vertex p_vertex's normal stream entry starts in the vertex data.
    int64_t normal_base(int64_t p_vertex, int64_t p_vertex_count) const {
        // With 10 vertices, 12-byte positions and 8 bytes of normal and tangent, vertex 2 starts
        // at 10 * 12 + 2 * 8 = 136 from version 1. In version 0 the same vertex is 20 bytes long
        // and starts at 2 * 20 = 40.
        return version == 0 ? p_vertex * vertex_stride : p_vertex_count * vertex_stride + p_vertex * normal_stride;
    }
};

// Each channel has its own small group of bits in the format, one group after another from
// ARRAY_FORMAT_CUSTOM_BASE. The value in that group picks the channel's bytes per vertex from the
// table.
int64_t custom_channel_size(uint64_t p_format, int p_channel) {
    static const int64_t sizes[Mesh::ARRAY_CUSTOM_MAX] = {4, 4, 4, 8, 4, 8, 12, 16};
    const uint64_t shift = Mesh::ARRAY_FORMAT_CUSTOM_BASE + uint64_t(p_channel) * Mesh::ARRAY_FORMAT_CUSTOM_BITS;
    return sizes[(p_format >> shift) & Mesh::ARRAY_FORMAT_CUSTOM_MASK];
}

// Gives the next offset in a stream of p_stride bytes so far, or -1 when the array is absent.
int64_t take(bool p_present, int64_t p_size, int64_t &r_stride) {
    if (!p_present) {
        return -1;
    }
    const int64_t offset = r_stride;
    r_stride += p_size;
    return offset;
}

// Expects a newly made Layout, because take adds to the strides already in it. Returns false for a
// format whose byte positions are not known here.
bool layout_of(uint64_t p_format, Layout &r_layout, String &r_error) {
    r_layout.version = (p_format >> VERSION_SHIFT) & VERSION_MASK;
    if (r_layout.version > CURRENT_VERSION) {
        r_error = "Mesh surface format version " + String::num_int64(int64_t(r_layout.version)) +
                  " is newer than the engine's.";
        return false;
    }
    r_layout.compressed = has(p_format, Mesh::ARRAY_FLAG_COMPRESS_ATTRIBUTES);
    if (r_layout.compressed && r_layout.version == 0) {
        r_error = "Mesh surface is compressed but has no format version.";
        return false;
    }
    r_layout.two_d = has(p_format, Mesh::ARRAY_FLAG_USE_2D_VERTICES);
    if (has(p_format, Mesh::ARRAY_FORMAT_VERTEX)) {
        // Two 32-bit floats in 2D, four 16-bit fractions when compressed, and three 32-bit floats
        // otherwise.
        r_layout.position_size = r_layout.two_d || r_layout.compressed ? 8 : 12;
    }
    r_layout.vertex_stride = r_layout.position_size;
    // Picks the stride that normals and tangents add to. In version 0 they lengthen the vertex
    // itself, and from version 1 they form a second stream behind all the positions.
    int64_t &normal_stream = r_layout.version == 0 ? r_layout.vertex_stride : r_layout.normal_stride;
    r_layout.normal_offset = take(has(p_format, Mesh::ARRAY_FORMAT_NORMAL), 4, normal_stream);
    // A compressed tangent rides in the position's fourth fraction.
    r_layout.tangent_offset = take(has(p_format, Mesh::ARRAY_FORMAT_TANGENT) && !r_layout.compressed, 4, normal_stream);
    const int64_t uv_size = r_layout.compressed ? 4 : 8;
    // The order of these calls is the byte order within a vertex. With colour, UV and UV2 all
    // present and uncompressed, the offsets are 0, 4 and 12 and the stride is 20.
    r_layout.color_offset = take(has(p_format, Mesh::ARRAY_FORMAT_COLOR), 4, r_layout.attribute_stride);
    r_layout.uv_offset = take(has(p_format, Mesh::ARRAY_FORMAT_TEX_UV), uv_size, r_layout.attribute_stride);
    r_layout.uv2_offset = take(has(p_format, Mesh::ARRAY_FORMAT_TEX_UV2), uv_size, r_layout.attribute_stride);
    const Mesh::ArrayFormat customs[4] = {Mesh::ARRAY_FORMAT_CUSTOM0, Mesh::ARRAY_FORMAT_CUSTOM1,
                                          Mesh::ARRAY_FORMAT_CUSTOM2, Mesh::ARRAY_FORMAT_CUSTOM3};
    for (int channel = 0; channel < 4; channel++) {
        // The offset is thrown away because custom channels are not decoded. Their size must still
        // count, or the step from one vertex to the next would be too short.
        take(has(p_format, customs[channel]), custom_channel_size(p_format, channel), r_layout.attribute_stride);
    }
    return true;
}

// ---- little-endian bytes ----

uint16_t read_u16(const uint8_t *p_bytes) {
    return uint16_t(p_bytes[0] | (p_bytes[1] << 8));
}

uint32_t read_u32(const uint8_t *p_bytes) {
    // Each byte is widened to uint32_t before the shift. Left as it is, it would be promoted to a
    // signed int, and the top byte would be shifted into the sign bit.
    return uint32_t(p_bytes[0]) | (uint32_t(p_bytes[1]) << 8) | (uint32_t(p_bytes[2]) << 16) |
           (uint32_t(p_bytes[3]) << 24);
}

float read_float(const uint8_t *p_bytes) {
    const uint32_t bits = read_u32(p_bytes);
    float value;
    // Copying the bits is the defined way to reinterpret them as a float; casting the pointer
    // would break the aliasing rules.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Maps 0 to 65535 onto 0.0 to 1.0, both ends included.
real_t read_fraction(const uint8_t *p_bytes) {
    return real_t(read_u16(p_bytes)) / 65535.0f;
}

void write_u16(uint8_t *r_bytes, uint16_t p_value) {
    r_bytes[0] = uint8_t(p_value);
    r_bytes[1] = uint8_t(p_value >> 8);
}

void write_u32(uint8_t *r_bytes, uint32_t p_value) {
    for (int i = 0; i < 4; i++) {
        r_bytes[i] = uint8_t(p_value >> (8 * i));
    }
}

void write_float(uint8_t *r_bytes, float p_value) {
    uint32_t bits;
    std::memcpy(&bits, &p_value, sizeof(bits));
    write_u32(r_bytes, bits);
}

void write_fraction(uint8_t *r_bytes, real_t p_value) {
    // The clamp comes before the cast because converting an out-of-range float to an integer is
    // undefined. The cast drops the fraction, so 0.5 is stored as 32767 and reads back slightly
    // below 0.5.
    write_u16(r_bytes, uint16_t(CLAMP(p_value * 65535.0f, 0.0f, 65535.0f)));
}

// ---- decoding ----

bool fail(const String &p_message, String &r_error) {
    r_error = p_message;
    return false;
}

// A missing key gives an empty array, which the callers' size checks then judge like any other
// length.
PackedByteArray bytes_of(const Dictionary &p_stored, const char *p_key) {
    return p_stored.has(p_key) ? PackedByteArray(p_stored[p_key]) : PackedByteArray();
}

// The result's type follows the format: a PackedVector2Array for 2D surfaces, a PackedVector3Array
// otherwise. The caller must have checked that p_data holds p_count whole vertices.
Variant decode_positions(const Layout &p_layout, const PackedByteArray &p_data, int64_t p_count, const AABB &p_box) {
    const uint8_t *bytes = p_data.ptr();
    if (p_layout.two_d) {
        PackedVector2Array positions;
        positions.resize(p_count);
        for (int64_t i = 0; i < p_count; i++) {
            const uint8_t *at = bytes + i * p_layout.vertex_stride;
            positions.set(i, Vector2(read_float(at), read_float(at + 4)));
        }
        return positions;
    }
    PackedVector3Array positions;
    positions.resize(p_count);
    for (int64_t i = 0; i < p_count; i++) {
        const uint8_t *at = bytes + i * p_layout.vertex_stride;
        if (p_layout.compressed) {
            const Vector3 fraction(read_fraction(at), read_fraction(at + 2), read_fraction(at + 4));
            // Compressed positions are fractions of the surface's bounding box. On an axis where
            // the box starts at -1 and is 4 long, a stored 0 gives -1 and 65535 gives 3.
            positions.set(i, p_box.position + p_box.size * fraction);
        } else {
            positions.set(i, Vector3(read_float(at), read_float(at + 4), read_float(at + 8)));
        }
    }
    return positions;
}

Vector2 read_fraction_pair(const uint8_t *p_bytes) {
    return Vector2(read_fraction(p_bytes), read_fraction(p_bytes + 2));
}

// Fills only the entries whose offset is set and leaves the others nil. Each direction takes 4
// bytes, two fractions in octahedral form, which is why it is read as a pair.
void decode_normals(const Layout &p_layout, const PackedByteArray &p_data, int64_t p_count, Array &r_arrays) {
    const uint8_t *bytes = p_data.ptr();
    if (p_layout.normal_offset >= 0) {
        PackedVector3Array normals;
        normals.resize(p_count);
        for (int64_t i = 0; i < p_count; i++) {
            const uint8_t *at = bytes + p_layout.normal_base(i, p_count) + p_layout.normal_offset;
            normals.set(i, Vector3::octahedron_decode(read_fraction_pair(at)));
        }
        r_arrays[Mesh::ARRAY_NORMAL] = normals;
    }
    if (p_layout.tangent_offset >= 0) {
        PackedFloat32Array tangents;
        tangents.resize(p_count * 4);
        for (int64_t i = 0; i < p_count; i++) {
            const uint8_t *at = bytes + p_layout.normal_base(i, p_count) + p_layout.tangent_offset;
            float sign = 1;
            // The encoded pair carries the tangent's sign as well as its direction. The two are
            // unpacked into four floats per vertex: x, y, z and then the sign.
            const Vector3 tangent = Vector3::octahedron_tangent_decode(read_fraction_pair(at), &sign);
            for (int axis = 0; axis < 3; axis++) {
                tangents.set(i * 4 + axis, tangent[axis]);
            }
            tangents.set(i * 4 + 3, sign);
        }
        r_arrays[Mesh::ARRAY_TANGENT] = tangents;
    }
}

// Reads two 32-bit floats per vertex, so it suits uncompressed attributes only; compressed UVs
// take 4 bytes. UV and UV2 share it and differ just in p_offset.
PackedVector2Array decode_uvs(const Layout &p_layout, const uint8_t *p_bytes, int64_t p_offset, int64_t p_count) {
    PackedVector2Array uvs;
    uvs.resize(p_count);
    for (int64_t i = 0; i < p_count; i++) {
        const uint8_t *at = p_bytes + i * p_layout.attribute_stride + p_offset;
        uvs.set(i, Vector2(read_float(at), read_float(at + 4)));
    }
    return uvs;
}

void decode_attributes(const Layout &p_layout, const PackedByteArray &p_data, int64_t p_count, Array &r_arrays) {
    const uint8_t *bytes = p_data.ptr();
    if (p_layout.color_offset >= 0) {
        PackedColorArray colors;
        colors.resize(p_count);
        for (int64_t i = 0; i < p_count; i++) {
            const uint8_t *at = bytes + i * p_layout.attribute_stride + p_layout.color_offset;
            // One byte per channel, so a stored 51 becomes 0.2 and 255 becomes 1.0.
            colors.set(i, Color(at[0] / 255.0f, at[1] / 255.0f, at[2] / 255.0f, at[3] / 255.0f));
        }
        r_arrays[Mesh::ARRAY_COLOR] = colors;
    }
    if (p_layout.uv_offset >= 0) {
        r_arrays[Mesh::ARRAY_TEX_UV] = decode_uvs(p_layout, bytes, p_layout.uv_offset, p_count);
    }
    if (p_layout.uv2_offset >= 0) {
        r_arrays[Mesh::ARRAY_TEX_UV2] = decode_uvs(p_layout, bytes, p_layout.uv2_offset, p_count);
    }
}

// The bytes per index are worked out from the data's size and not from the vertex count, so both
// widths are accepted for a surface of any size.
bool decode_indices(const Dictionary &p_stored, int64_t p_vertex_count, Array &r_arrays, String &r_error) {
    const PackedByteArray data = bytes_of(p_stored, "index_data");
    const int64_t count = p_stored.has("index_count") ? int64_t(p_stored["index_count"]) : 0;
    if (count <= 0 || data.is_empty()) {
        // A surface without indices has neither a count nor data, and its index entry stays nil.
        // One without the other is an error.
        return count <= 0 && data.is_empty() ? true
                                             : fail("Mesh surface index count and index data disagree.", r_error);
    }
    const int64_t width = data.size() / count;
    // The division rounds down, so the product is compared as well: 13 bytes for 6 indices give a
    // width of 2, but 2 * 6 is 12 and the data is refused. More indices than bytes give a width of
    // 0, refused too.
    if ((width != 2 && width != 4) || width * count != data.size()) {
        return fail("Mesh surface index data does not hold " + String::num_int64(count) + " indices.", r_error);
    }
    PackedInt32Array indices;
    indices.resize(count);
    for (int64_t i = 0; i < count; i++) {
        const uint8_t *at = data.ptr() + i * width;
        // Held in 64 bits so that a 32-bit index above INT32_MAX stays positive and fails the
        // range check, where an int32_t would turn negative and pass it.
        const int64_t index = width == 2 ? read_u16(at) : read_u32(at);
        if (index >= p_vertex_count) {
            return fail("Mesh surface index " + String::num_int64(index) + " is past its " +
                            String::num_int64(p_vertex_count) + " vertices.",
                        r_error);
        }
        indices.set(i, index);
    }
    r_arrays[Mesh::ARRAY_INDEX] = indices;
    return true;
}

// ---- encoding ----

int64_t packed_size(const Variant &p_array) {
    switch (p_array.get_type()) {
    case Variant::PACKED_VECTOR2_ARRAY:
        return PackedVector2Array(p_array).size();
    case Variant::PACKED_VECTOR3_ARRAY:
        return PackedVector3Array(p_array).size();
    case Variant::PACKED_FLOAT32_ARRAY:
        return PackedFloat32Array(p_array).size();
    case Variant::PACKED_COLOR_ARRAY:
        return PackedColorArray(p_array).size();
    default:
        return -1;
    }
}

// The arrays the layer stores, each with the number of entries it needs per vertex.
bool check_array(const Array &p_arrays, Mesh::ArrayType p_type, Variant::Type p_variant_type, int64_t p_per_vertex,
                 int64_t p_vertex_count, String &r_error) {
    const Variant &array = p_arrays[p_type];
    // Nil means the array was not supplied, which is allowed. An array that is present but empty
    // still has to match the vertex count.
    if (array.get_type() == Variant::NIL) {
        return true;
    }
    if (array.get_type() != p_variant_type) {
        return fail("Mesh array " + String::num_int64(p_type) + " is not a " + Variant::get_type_name(p_variant_type) +
                        ".",
                    r_error);
    }
    // For 100 vertices a normal array needs 100 entries and a tangent array 400.
    if (packed_size(array) != p_vertex_count * p_per_vertex) {
        return fail("Mesh array " + String::num_int64(p_type) + " does not have one entry per vertex.", r_error);
    }
    return true;
}

PackedByteArray encode_indices(const PackedInt32Array &p_indices, int64_t p_vertex_count) {
    // With 65536 vertices the highest index is 65535, the largest that fits in 16 bits; one vertex
    // more needs 32. Indices must have passed indices_in_range, or the narrowing below would
    // change them.
    const int64_t width = p_vertex_count <= 65536 ? 2 : 4;
    PackedByteArray bytes;
    bytes.resize(p_indices.size() * width);
    for (int64_t i = 0; i < p_indices.size(); i++) {
        if (width == 2) {
            write_u16(bytes.ptrw() + i * width, uint16_t(p_indices[i]));
        } else {
            write_u32(bytes.ptrw() + i * width, uint32_t(p_indices[i]));
        }
    }
    return bytes;
}

// An empty list passes. With no vertices, any index at all fails.
bool indices_in_range(const PackedInt32Array &p_indices, int64_t p_vertex_count, String &r_error) {
    for (const int32_t index : p_indices) {
        if (index < 0 || index >= p_vertex_count) {
            return fail("Mesh index " + String::num_int64(index) + " is outside the surface's " +
                            String::num_int64(p_vertex_count) + " vertices.",
                        r_error);
        }
    }
    return true;
}

// Writes the positions and grows r_box around them, then adds normals and tangents at the places
// decode_normals reads. The arrays must already match p_count, since they are indexed without
// further checks.
void encode_vertex_data(const Layout &p_layout, const Array &p_arrays, int64_t p_count, PackedByteArray &r_data,
                        AABB &r_box) {
    r_data.resize(p_count * (p_layout.vertex_stride + p_layout.normal_stride));
    uint8_t *bytes = r_data.ptrw();
    if (p_layout.two_d) {
        const PackedVector2Array positions = p_arrays[Mesh::ARRAY_VERTEX];
        for (int64_t i = 0; i < p_count; i++) {
            write_float(bytes + i * p_layout.vertex_stride, positions[i].x);
            write_float(bytes + i * p_layout.vertex_stride + 4, positions[i].y);
            // The first point starts the box with no size. Growing a default box would pull in the
            // origin: points at x = 5 and x = 7 would give 0 to 7 and not 5 to 7. In 2D the box is
            // flat at z = 0.
            r_box = i == 0 ? AABB(Vector3(positions[i].x, positions[i].y, 0), Vector3())
                           : r_box.expand(Vector3(positions[i].x, positions[i].y, 0));
        }
    } else {
        const PackedVector3Array positions = p_arrays[Mesh::ARRAY_VERTEX];
        for (int64_t i = 0; i < p_count; i++) {
            for (int axis = 0; axis < 3; axis++) {
                write_float(bytes + i * p_layout.vertex_stride + axis * 4, positions[i][axis]);
            }
            r_box = i == 0 ? AABB(positions[i], Vector3()) : r_box.expand(positions[i]);
        }
    }
    if (p_layout.normal_offset >= 0) {
        const PackedVector3Array normals = p_arrays[Mesh::ARRAY_NORMAL];
        for (int64_t i = 0; i < p_count; i++) {
            // The octahedral form keeps direction only, so the vector is brought to unit length
            // first and its original length is not stored.
            const Vector2 oct = normals[i].normalized().octahedron_encode();
            uint8_t *at = bytes + p_layout.normal_base(i, p_count) + p_layout.normal_offset;
            write_fraction(at, oct.x);
            write_fraction(at + 2, oct.y);
        }
    }
    if (p_layout.tangent_offset >= 0) {
        const PackedFloat32Array tangents = p_arrays[Mesh::ARRAY_TANGENT];
        for (int64_t i = 0; i < p_count; i++) {
            const Vector3 tangent(tangents[i * 4], tangents[i * 4 + 1], tangents[i * 4 + 2]);
            // The fourth float gives the sign, which is folded into the same two fractions as the
            // direction.
            const Vector2 oct = tangent.normalized().octahedron_tangent_encode(tangents[i * 4 + 3]);
            uint8_t *at = bytes + p_layout.normal_base(i, p_count) + p_layout.tangent_offset;
            write_fraction(at, oct.x);
            write_fraction(at + 2, oct.y);
        }
    }
}

// Loops over the UVs and not over a vertex count, so their number must equal the vertices that
// r_bytes was sized for; check_array sees to that.
void encode_uvs(const Layout &p_layout, const PackedVector2Array &p_uvs, int64_t p_offset, uint8_t *r_bytes) {
    for (int64_t i = 0; i < p_uvs.size(); i++) {
        write_float(r_bytes + i * p_layout.attribute_stride + p_offset, p_uvs[i].x);
        write_float(r_bytes + i * p_layout.attribute_stride + p_offset + 4, p_uvs[i].y);
    }
}

PackedByteArray encode_attribute_data(const Layout &p_layout, const Array &p_arrays, int64_t p_count) {
    PackedByteArray data;
    // encode sets no custom channel bits, so colours and UVs together fill every byte of this
    // buffer.
    data.resize(p_count * p_layout.attribute_stride);
    uint8_t *bytes = data.ptrw();
    if (p_layout.color_offset >= 0) {
        const PackedColorArray colors = p_arrays[Mesh::ARRAY_COLOR];
        for (int64_t i = 0; i < p_count; i++) {
            uint8_t *at = bytes + i * p_layout.attribute_stride + p_layout.color_offset;
            const float channels[4] = {colors[i].r, colors[i].g, colors[i].b, colors[i].a};
            for (int channel = 0; channel < 4; channel++) {
                // Channels below 0 or above 1 are clamped to fit a byte, so overbright colours are
                // lost. The fraction is cut off: 0.5 * 255 is 127.5 and is stored as 127.
                at[channel] = uint8_t(CLAMP(channels[channel] * 255.0f, 0.0f, 255.0f));
            }
        }
    }
    if (p_layout.uv_offset >= 0) {
        encode_uvs(p_layout, p_arrays[Mesh::ARRAY_TEX_UV], p_layout.uv_offset, bytes);
    }
    if (p_layout.uv2_offset >= 0) {
        encode_uvs(p_layout, p_arrays[Mesh::ARRAY_TEX_UV2], p_layout.uv2_offset, bytes);
    }
    return data;
}

// Turns a dictionary of distance to indices into a flat array that alternates distance and index
// bytes, so two LODs give four entries in the order of the dictionary's keys. On failure r_lods
// may be partly filled.
bool encode_lods(const Dictionary &p_lods, int64_t p_vertex_count, Array &r_lods, String &r_error) {
    const Array distances = p_lods.keys();
    for (int64_t i = 0; i < distances.size(); i++) {
        const Variant &indices = p_lods[distances[i]];
        if (indices.get_type() != Variant::PACKED_INT32_ARRAY) {
            return fail("A mesh LOD is not a PackedInt32Array of indices.", r_error);
        }
        if (!indices_in_range(indices, p_vertex_count, r_error)) {
            return false;
        }
        r_lods.push_back(double(distances[i]));
        // Uses the surface's own vertex count, so the LODs get the same index width as the main
        // indices.
        r_lods.push_back(encode_indices(indices, p_vertex_count));
    }
    return true;
}

} // namespace

bool decode(const Dictionary &p_stored, Array &r_arrays, String &r_error) {
    // The primitive only has to be present here; its value is not read.
    for (const char *key : {"format", "primitive", "vertex_count"}) {
        if (!p_stored.has(key)) {
            return fail(String("Mesh surface has no \"") + key + "\".", r_error);
        }
    }
    const uint64_t format = uint64_t(int64_t(p_stored["format"]));
    Layout layout;
    if (!layout_of(format, layout, r_error)) {
        return false;
    }
    const int64_t count = p_stored["vertex_count"];
    // The upper limit keeps every valid index within an int32_t and the size products below well
    // within 64 bits.
    if (count < 0 || count > INT32_MAX) {
        return fail("Mesh surface vertex count " + String::num_int64(count) + " is out of range.", r_error);
    }
    const PackedByteArray vertex_data = bytes_of(p_stored, "vertex_data");
    // Positions come first in every form. The layer knows the rest of an uncompressed surface's vertex data, and
    // reads the normals, tangents and attributes of the current version's.
    const int64_t position_bytes = count * layout.vertex_stride;
    // An uncompressed surface must match exactly: 100 vertices of 12 + 8 bytes need 2000. A
    // compressed one needs at least its positions, as nothing after them is read.
    const bool fits = layout.compressed ? vertex_data.size() >= position_bytes
                                        : vertex_data.size() == count * (layout.vertex_stride + layout.normal_stride);
    // A format with this flag may leave its vertex data out altogether. fits then stays false,
    // which makes the position step below pass over it.
    if (!fits && !(has(format, Mesh::ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY) && vertex_data.is_empty())) {
        return fail("Mesh surface vertex data does not fit " + String::num_int64(count) + " vertices of its format.",
                    r_error);
    }
    // Surfaces of an older version or in compressed form yield only positions and indices.
    const bool reads_attributes = layout.version == CURRENT_VERSION && !layout.compressed;
    // Cleared only now, so a failure above leaves the caller's arrays alone, while one below can
    // leave them partly filled. The resize gives every array type a slot, nil until it is decoded.
    r_arrays.clear();
    r_arrays.resize(Mesh::ARRAY_MAX);
    if (layout.position_size > 0 && fits && count > 0) {
        // Only compressed positions are scaled by this box.
        const AABB box = p_stored.has("aabb") ? AABB(p_stored["aabb"]) : AABB();
        r_arrays[Mesh::ARRAY_VERTEX] = decode_positions(layout, vertex_data, count, box);
        if (reads_attributes) {
            decode_normals(layout, vertex_data, count, r_arrays);
        }
    }
    if (reads_attributes && layout.attribute_stride > 0) {
        const PackedByteArray attribute_data = bytes_of(p_stored, "attribute_data");
        if (attribute_data.size() != count * layout.attribute_stride) {
            return fail("Mesh surface attribute data does not fit " + String::num_int64(count) +
                            " vertices of its format.",
                        r_error);
        }
        decode_attributes(layout, attribute_data, count, r_arrays);
    }
    return decode_indices(p_stored, count, r_arrays, r_error);
}

bool encode(Mesh::PrimitiveType p_primitive, const Array &p_arrays, const Dictionary &p_lods, uint64_t p_flags,
            Dictionary &r_stored, String &r_error) {
    // The code below indexes by array type without checking, so the full length has to be settled
    // first.
    if (p_arrays.size() != Mesh::ARRAY_MAX) {
        return fail("Mesh arrays must have " + String::num_int64(Mesh::ARRAY_MAX) + " entries.", r_error);
    }
    // Arrays that cannot be stored are refused and not dropped silently, so the caller does not
    // lose data unnoticed.
    for (const Mesh::ArrayType kept_out : {Mesh::ARRAY_CUSTOM0, Mesh::ARRAY_CUSTOM1, Mesh::ARRAY_CUSTOM2,
                                           Mesh::ARRAY_CUSTOM3, Mesh::ARRAY_BONES, Mesh::ARRAY_WEIGHTS}) {
        if (p_arrays[kept_out].get_type() != Variant::NIL) {
            return fail("Mesh array " + String::num_int64(kept_out) +
                            " (custom channels, bones and weights) is not "
                            "stored by the layer.",
                        r_error);
        }
    }
    const Variant &vertices = p_arrays[Mesh::ARRAY_VERTEX];
    // The type of the vertex array alone decides between a 2D and a 3D surface. It is also the one
    // required array, since nil fails the next test.
    const bool two_d = vertices.get_type() == Variant::PACKED_VECTOR2_ARRAY;
    if (!two_d && vertices.get_type() != Variant::PACKED_VECTOR3_ARRAY) {
        return fail("Mesh vertex array must be a PackedVector3Array or a PackedVector2Array.", r_error);
    }
    const int64_t count = packed_size(vertices);
    // All arrays are measured against the vertex count before any byte is written, because the
    // encoders trust it for their pointer steps.
    if (!check_array(p_arrays, Mesh::ARRAY_NORMAL, Variant::PACKED_VECTOR3_ARRAY, 1, count, r_error) ||
        !check_array(p_arrays, Mesh::ARRAY_TANGENT, Variant::PACKED_FLOAT32_ARRAY, 4, count, r_error) ||
        !check_array(p_arrays, Mesh::ARRAY_COLOR, Variant::PACKED_COLOR_ARRAY, 1, count, r_error) ||
        !check_array(p_arrays, Mesh::ARRAY_TEX_UV, Variant::PACKED_VECTOR2_ARRAY, 1, count, r_error) ||
        !check_array(p_arrays, Mesh::ARRAY_TEX_UV2, Variant::PACKED_VECTOR2_ARRAY, 1, count, r_error)) {
        return false;
    }
    const Variant &index_array = p_arrays[Mesh::ARRAY_INDEX];
    if (index_array.get_type() != Variant::NIL && index_array.get_type() != Variant::PACKED_INT32_ARRAY) {
        return fail("Mesh index array must be a PackedInt32Array.", r_error);
    }
    const PackedInt32Array indices =
        index_array.get_type() == Variant::NIL ? PackedInt32Array() : PackedInt32Array(index_array);
    if (!indices_in_range(indices, count, r_error)) {
        return false;
    }
    Array lods;
    // The last check that can fail. r_stored is not touched until after it, so a failed call
    // leaves the caller's dictionary unchanged.
    if (!encode_lods(p_lods, count, lods, r_error)) {
        return false;
    }

    uint64_t format = Mesh::ARRAY_FORMAT_VERTEX | (CURRENT_VERSION << VERSION_SHIFT);
    // Flags that say how to draw the surface stay; the layer stores everything uncompressed.
    format |= p_flags & (Mesh::ARRAY_FLAG_USE_DYNAMIC_UPDATE | Mesh::ARRAY_FLAG_USE_8_BONE_WEIGHTS);
    const std::pair<Mesh::ArrayType, Mesh::ArrayFormat> present[] = {
        {Mesh::ARRAY_NORMAL, Mesh::ARRAY_FORMAT_NORMAL},   {Mesh::ARRAY_TANGENT, Mesh::ARRAY_FORMAT_TANGENT},
        {Mesh::ARRAY_COLOR, Mesh::ARRAY_FORMAT_COLOR},     {Mesh::ARRAY_TEX_UV, Mesh::ARRAY_FORMAT_TEX_UV},
        {Mesh::ARRAY_TEX_UV2, Mesh::ARRAY_FORMAT_TEX_UV2},
    };
    // A format bit is set only for an array that was given, and these bits tell decode later what
    // the bytes contain.
    for (const auto &[type, flag] : present) {
        format |= p_arrays[type].get_type() != Variant::NIL ? uint64_t(flag) : 0;
    }
    format |= two_d ? uint64_t(Mesh::ARRAY_FLAG_USE_2D_VERTICES) : 0;
    // An empty index array counts as none, so neither the bit nor the index keys are written.
    format |= indices.is_empty() ? 0 : uint64_t(Mesh::ARRAY_FORMAT_INDEX);
    Layout layout;
    // This format has the current version and no compression flag, so neither of the refusals in
    // layout_of applies.
    layout_of(format, layout, r_error);

    PackedByteArray vertex_data;
    AABB box;
    encode_vertex_data(layout, p_arrays, count, vertex_data, box);
    r_stored.clear();
    r_stored["aabb"] = box;
    // Left out when there are no attributes; decode asks for the key only when the format's
    // attribute stride is above zero.
    if (layout.attribute_stride > 0) {
        r_stored["attribute_data"] = encode_attribute_data(layout, p_arrays, count);
    }
    r_stored["format"] = int64_t(format);
    // Count and data are written together or not at all, as decode_indices refuses one without the
    // other.
    if (!indices.is_empty()) {
        r_stored["index_count"] = indices.size();
        r_stored["index_data"] = encode_indices(indices, count);
    }
    if (!lods.is_empty()) {
        r_stored["lods"] = lods;
    }
    r_stored["primitive"] = int64_t(p_primitive);
    r_stored["vertex_count"] = count;
    r_stored["vertex_data"] = vertex_data;
    return true;
}

} // namespace engine::mesh_surface_format
