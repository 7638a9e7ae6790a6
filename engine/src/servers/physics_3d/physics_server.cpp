/*
 * Owns the spaces, shapes, bodies and areas of the physics engine and hands them out by RID.
 * Bodies and areas share one map, and their getters check which kind was found before casting.
 * Creation draws a number from one counter and stores the new object under it; free finds the map
 * that holds the number and destroys the object. Stepping and flushing visit the spaces in the
 * order of their ids.
 */
#include "servers/physics_3d/physics_server.h"

#include "core/templates/rid_access.h"
#include "servers/physics_3d/area.h"
#include "servers/physics_3d/shape.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/core/error_macros.hpp>

namespace engine::physics {

namespace {

// Returns a pointer that the map still owns, valid until the RID is freed, or null for an unknown
// RID.
template <class T, class Map> T *find_in(const Map &p_map, const godot::RID &p_rid) {
    auto found = p_map.find(uint64_t(p_rid.get_id()));
    return found != p_map.end() ? found->second.get() : nullptr;
}

} // namespace

PhysicsServer &PhysicsServer::get_singleton() {
    static PhysicsServer server;
    return server;
}

godot::RID PhysicsServer::space_create() {
    const godot::RID rid = next_rid();
    auto space = std::make_unique<Space>(rid);
    // A new space takes the parameters set so far; later changes reach it through
    // set_sleep_parameters.
    space->set_sleep_parameters(sleep_parameters);
    spaces.emplace(uint64_t(rid.get_id()), std::move(space));
    return rid;
}

Space *PhysicsServer::get_space(const godot::RID &p_space) const {
    return find_in<Space>(spaces, p_space);
}

godot::RID PhysicsServer::shape_create(ShapeType p_type) {
    const godot::RID rid = next_rid();
    shapes.emplace(uint64_t(rid.get_id()), std::make_unique<Shape>(p_type));
    return rid;
}

Shape *PhysicsServer::get_shape(const godot::RID &p_shape) const {
    return find_in<Shape>(shapes, p_shape);
}

godot::RID PhysicsServer::body_create(BodyMode p_mode) {
    const godot::RID rid = next_rid();
    return add_object(std::make_unique<Body>(rid, p_mode), rid);
}

Body *PhysicsServer::get_body(const godot::RID &p_body) const {
    CollisionObject *object = get_collision_object(p_body);
    // An area's RID gives null here, as a body's does in get_area, so the cast never meets the
    // wrong type.
    return object != nullptr && !object->is_area() ? static_cast<Body *>(object) : nullptr;
}

godot::RID PhysicsServer::area_create() {
    const godot::RID rid = next_rid();
    return add_object(std::make_unique<Area>(rid), rid);
}

Area *PhysicsServer::get_area(const godot::RID &p_area) const {
    CollisionObject *object = get_collision_object(p_area);
    return object != nullptr && object->is_area() ? static_cast<Area *>(object) : nullptr;
}

CollisionObject *PhysicsServer::get_collision_object(const godot::RID &p_object) const {
    return find_in<CollisionObject>(objects, p_object);
}

// An id is drawn only once and so lies in at most one map, which lets the maps be tried in turn.
// An unknown id ends at the shapes, where erasing does nothing.
void PhysicsServer::free(const godot::RID &p_rid) {
    const uint64_t id = uint64_t(p_rid.get_id());
    if (auto object = objects.find(id); object != objects.end()) {
        if (Space *space = object->second->get_space()) {
            // The space has to let go of its raw pointer before the erase destroys the object.
            space->remove_object(object->second.get());
        }
        objects.erase(object);
    } else if (auto space = spaces.find(id); space != spaces.end()) {
        // The objects belong to the server and not to the space: they are detached here and stay
        // reachable by their own RIDs.
        space->second->remove_all_objects();
        spaces.erase(space);
    } else {
        shapes.erase(id);
    }
}

void PhysicsServer::flush_queries() {
    for_each_space([](Space &p_space) { p_space.flush_queries(); });
}

void PhysicsServer::step(double p_delta) {
    for_each_space([p_delta](Space &p_space) { p_space.step(p_delta); });
}

void PhysicsServer::set_sleep_parameters(const SleepParameters &p_parameters) {
    sleep_parameters = p_parameters;
    for (auto &[id, space] : spaces) {
        space->set_sleep_parameters(sleep_parameters);
    }
}

template <class F> void PhysicsServer::for_each_space(F &&p_function) {
    // Signal handlers may free a world, and with it the space being walked.
    for (auto space = spaces.begin(); space != spaces.end();) {
        const uint64_t id = space->first;
        p_function(*space->second);
        // Finds the next space by id, because the iterator may have been erased. With ids 3, 5 and
        // 9, freeing 5 during its own visit still leads on to 9. A space created during the walk
        // has a higher id and is visited too.
        space = spaces.upper_bound(id);
    }
}

// Detaches the objects before the spaces go, but keeps objects and shapes. The id counter runs on,
// so an old RID never names a new space.
void PhysicsServer::reset() {
    for (auto &[id, space] : spaces) {
        space->remove_all_objects();
    }
    spaces.clear();
    sleep_parameters = SleepParameters();
}

godot::RID PhysicsServer::next_rid() {
    return RIDAccess::make(++last_id);
}

godot::RID PhysicsServer::add_object(std::unique_ptr<CollisionObject> p_object, const godot::RID &p_rid) {
    objects.emplace(uint64_t(p_rid.get_id()), std::move(p_object));
    return p_rid;
}

} // namespace engine::physics
