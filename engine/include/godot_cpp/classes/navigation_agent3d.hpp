#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace godot {

class Node3D;

// Follows a path on the navigation map of its parent's world, from the parent's position to a target.
class NavigationAgent3D : public Node {
    GDCLASS(NavigationAgent3D, Node)

public:
    NavigationAgent3D();

    // Asks for a new path, queried at the next update.
    void set_target_position(const Vector3 &p_position);
    Vector3 get_target_position() const;
    void set_path_desired_distance(double p_path_desired_distance);
    double get_path_desired_distance() const;
    void set_target_desired_distance(double p_target_desired_distance);
    double get_target_desired_distance() const;
    void set_path_max_distance(double p_path_max_distance);
    // Not const, as in the binding.
    double get_path_max_distance();
    void set_path_height_offset(double p_path_height_offset);
    double get_path_height_offset() const;
    void set_navigation_layers(uint32_t p_navigation_layers);
    uint32_t get_navigation_layers() const;
    // Layer numbers run from 1 to 32.
    void set_navigation_layer_value(int32_t p_layer_number, bool p_value);
    bool get_navigation_layer_value(int32_t p_layer_number) const;
    // A map to use instead of the parent's world's; RID() goes back to that.
    void set_navigation_map(const RID &p_navigation_map);
    RID get_navigation_map() const;
    void set_avoidance_enabled(bool p_enabled);
    bool get_avoidance_enabled() const;
    void set_radius(double p_radius);
    double get_radius() const;
    void set_height(double p_height);
    double get_height() const;

    // The path corner to head for next; the parent's position while there is no path.
    Vector3 get_next_path_position();
    double distance_to_target() const;
    bool is_target_reached() const;
    bool is_target_reachable();
    bool is_navigation_finished();
    Vector3 get_final_position();
    PackedVector3Array get_current_navigation_path() const;
    int32_t get_current_navigation_path_index() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    static constexpr uint64_t NOT_UPDATED = ~uint64_t(0);

    Node3D *agent_parent = nullptr;
    RID map_override;
    Vector3 target_position;
    double path_desired_distance = 1.0;
    double target_desired_distance = 1.0;
    double path_max_distance = 5.0;
    double path_height_offset = 0.0;
    uint32_t navigation_layers = 1;
    bool avoidance_enabled = false;
    double radius = 0.5;
    double height = 1.0;

    bool target_position_submitted = false;
    bool target_reached = false;
    bool navigation_finished = true;
    // Queried into the same room each time, so following a path allocates nothing.
    std::vector<Vector3> navigation_path;
    int32_t navigation_path_index = 0;
    // The map's iteration the path was queried on, and the physics frame of the last update.
    uint32_t path_iteration_id = 0;
    uint64_t update_frame_id = NOT_UPDATED;

    void _request_repath();
    // At most once per physics frame: queries a path when needed, then moves past the corners already reached.
    void _update_navigation();
    bool _strayed_from_path(const Vector3 &p_origin) const;
    void _advance_along_path(const Vector3 &p_origin);
    void _check_distance_to_target();
    Vector3 _path_point(int32_t p_index) const;
};

} // namespace godot
