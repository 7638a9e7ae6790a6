/*
 * Turns the live scene tree into a WorldView each frame and keeps the slower-changing level layout
 * cached beside it. look() finds the level and the car two steps below the root window, reads the
 * layout again when the level's instance id differs from the cached one, then fills the view from
 * the car, the level's children, the turrets' beams and the moving bodies. recognise() sits under
 * all of this: it sorts a node into a role once and stores its parts and shapes as instance ids,
 * which are looked up again at each use because the nodes may be freed in between. Damage goes
 * into two linked lists, where a source names its run in damage_shapes by first index and count.
 */
#include "perception.h"

#include "scene_walk.h"
#include "world_reach.h"

#include <godot_cpp/classes/animatable_body3d.hpp>
#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/csg_shape3d.hpp>
#include <godot_cpp/classes/grid_map.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/mesh_library.hpp>
#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/classes/window.hpp>

#include <algorithm>
#include <iterator>

namespace host {

using godot::Node;
using godot::Node3D;
using godot::Object;
using godot::Vector3;

namespace {

// Below this many nodes remembered, nothing is forgotten.
constexpr size_t FORGET_AT_LEAST = 256;

// The game's classes, as the player recognises what is on screen.
struct ClassRole {
    // Matched with is_class, so a class derived from this one takes the role too.
    const char *class_name;
    // A Perception::Role held as an int, because that enum is private to Perception; recognise()
    // casts it back.
    int role;
};

// Drops the height and scales the rest to length 1: (3, 5, 4) gives (0.6, 0, 0.8). A vector that
// is vertical, or shorter than 0.0001 on the ground, has no usable direction there and gives +Z,
// so the result has unit length even then.
Vector3 flat_unit(const Vector3 &v) {
    const Vector3 f(v.x, 0.0f, v.z);
    return f.length_squared() > 1e-8f ? f.normalized() : Vector3(0.0f, 0.0f, 1.0f);
}

// One collision shape may yield several solids, so the result cannot be matched to the shapes by
// index.
std::vector<Solid> solids_of(const Node &node) {
    std::vector<Solid> solids;
    for (godot::CollisionShape3D *shape : SceneWalk::shapes_of(node)) {
        const std::vector<Solid> own = Solid::all_of(*shape);
        solids.insert(solids.end(), own.begin(), own.end());
    }
    return solids;
}

// Bodies their nodes move, not the simulation: an animatable body, or a plain rigid body frozen as a kinematic
// one. The game's own frozen bodies (turrets, hit boxes) are read by their roles.
bool moved_by_its_node(const Node &node) {
    if (Object::cast_to<godot::AnimatableBody3D>(&node) != nullptr) {
        return true;
    }
    const auto *rigid = Object::cast_to<godot::RigidBody3D>(&node);
    // The class name is compared exactly, where cast_to alone would also accept classes derived
    // from RigidBody3D.
    return rigid != nullptr && node.get_class() == godot::String("RigidBody3D") && rigid->is_freeze_enabled() &&
           rigid->get_freeze_mode() == godot::RigidBody3D::FREEZE_MODE_KINEMATIC;
}

// A CSG root that collides is one static body of its final faces.
void add_csg_solids(const godot::CSGShape3D &csg, std::vector<Solid> &solids) {
    const godot::Array meshes = csg.get_meshes();
    // Godot answers with a pair, the transform first and the mesh second, or with an empty array
    // while no mesh has been built.
    if (meshes.size() < 2) {
        return;
    }
    const godot::Ref<godot::Mesh> mesh = meshes[1];
    if (mesh.is_valid()) {
        // The faces are in the mesh's own space: the pair's transform brings them into the shape's
        // space and the global transform into the world.
        Solid::add_faces(mesh->get_faces(), csg.get_global_transform() * godot::Transform3D(meshes[0]), solids);
    }
}

// Each used cell of a grid map collides with its item's shapes, placed in the cell as the grid places its mesh.
void add_grid_map_solids(const godot::GridMap &grid, std::vector<Solid> &solids) {
    const godot::Ref<godot::MeshLibrary> library = grid.get_mesh_library();
    if (!library.is_valid() || grid.get_collision_layer() == 0) {
        return;
    }
    const godot::TypedArray<godot::Vector3i> cells = grid.get_used_cells();
    for (int64_t i = 0; i < cells.size(); i++) {
        const godot::Vector3i cell = cells[i];
        const godot::Array shapes = library->get_item_shapes(grid.get_cell_item(cell));
        // Read from the right: the item is turned and scaled as its cell asks, moved to the cell's
        // place in the grid, then carried into the world with the grid.
        const godot::Transform3D placed =
            grid.get_global_transform() *
            godot::Transform3D(grid.get_cell_item_basis(cell).scaled(Vector3(1, 1, 1) * float(grid.get_cell_scale())),
                               grid.map_to_local(cell));
        // The array alternates a shape and its transform within the item, hence the step of two:
        // four entries give j = 0 and 2. The bound keeps shapes[j + 1] inside the array.
        for (int64_t j = 0; j + 1 < shapes.size(); j += 2) {
            const std::vector<Solid> own = Solid::all_of(godot::Ref<godot::Shape3D>(shapes[j]),
                                                         placed * godot::Transform3D(shapes[j + 1]));
            solids.insert(solids.end(), own.begin(), own.end());
        }
    }
}

// Walks everything below the node, but does not test the node itself. Static geometry is stored as
// solids in world space; a moving body is stored only by id, and look() reads its solids each
// frame.
void collect_solids(const Node &node, std::vector<Solid> &solids, std::vector<uint64_t> &moving) {
    for (int32_t i = 0; i < node.get_child_count(); i++) {
        const Node *child = node.get_child(i);
        const auto *csg = Object::cast_to<godot::CSGShape3D>(child);
        // This test has to come first: an AnimatableBody3D is also a StaticBody3D, and the next
        // branch would fix it in the layout at the place it had when the level was read.
        if (moved_by_its_node(*child)) {
            moving.push_back(child->get_instance_id());
        } else if (Object::cast_to<godot::StaticBody3D>(child) != nullptr) {
            const std::vector<Solid> own = solids_of(*child);
            solids.insert(solids.end(), own.begin(), own.end());
        } else if (csg != nullptr && csg->is_root_shape() && csg->is_using_collision()) {
            // A CSG shape nested in another is already part of the root's combined mesh. It fails
            // is_root_shape, so its faces are not added twice.
            add_csg_solids(*csg, solids);
        } else if (const auto *grid = Object::cast_to<godot::GridMap>(child)) {
            add_grid_map_solids(*grid, solids);
        }
        collect_solids(*child, solids, moving);
    }
}

void read_buttons(const Node &node, std::vector<ButtonView> &buttons) {
    for (int32_t i = 0; i < node.get_child_count(); i++) {
        const Node *child = node.get_child(i);
        if (const auto *button = Object::cast_to<godot::Button>(child)) {
            // This takes the ancestors into account as well, so a button inside a hidden panel is
            // left out.
            if (button->is_visible_in_tree()) {
                buttons.push_back(ButtonView{SceneWalk::utf8(godot::String(button->get_path())),
                                             SceneWalk::utf8(button->get_text()), button->get_global_rect()});
            }
        }
        read_buttons(*child, buttons);
    }
}

// The shape where it is now; nothing once it is gone or disabled.
std::optional<Solid> placed(const Solid &local, uint64_t id) {
    // The id was taken from a CollisionShape3D in recognise(), and ids are not reused, so whatever
    // is still found under it has that type. A freed shape gives null.
    auto *shape = static_cast<godot::CollisionShape3D *>(godot::ObjectDB::get_instance(id));
    if (shape == nullptr || shape->is_disabled() || !shape->is_inside_tree()) {
        return std::nullopt;
    }
    Solid solid = local;
    // Only the transform is refreshed; the kind and sizes stay those read at recognition.
    solid.transform = shape->get_global_transform();
    return solid;
}

// Null for a freed node and for id 0, which stands for a part that was not found, so callers test
// the result and not the id.
Node *part_of(uint64_t id) {
    return static_cast<Node *>(godot::ObjectDB::get_instance(id));
}

} // namespace

void Perception::look(godot::Window &root, WorldView &view) {
    // Forgetting comes before anything is recognised in this call, while no reference into the map
    // is held; erasing further down could leave `car` or another reference dangling.
    if (known.size() >= forget_at) {
        forget_departed();
    }
    view.clear();
    Node *level = nullptr;
    const Known *car = nullptr;
    for (int32_t i = 0; i < root.get_child_count(); i++) {
        Node *game_root = root.get_child(i);
        // Children are read from last to first and the first live level is kept. With an old level
        // at index 0 and a new one at index 1, the new one is taken even if the old one has not
        // yet been queued for deletion.
        for (int32_t j = game_root->get_child_count() - 1; j >= 0; j--) {
            Node *child = game_root->get_child(j);
            const Known &seen = recognise(*child);
            if (seen.role == Role::Level && level == nullptr && !child->is_queued_for_deletion()) {
                level = child;
            } else if (seen.role == Role::PlayerCar) {
                // The pointer survives the recognise() calls that follow: an unordered_map keeps
                // its elements in place when it grows, and only erasing an entry invalidates it.
                car = &seen;
            }
        }
    }
    // The view then stays as clear() left it, and the cached layout is kept.
    if (level == nullptr) {
        return;
    }
    view.level_id = level->get_instance_id();
    // read_layout() also sets level_screen and screen_ui, so it must run before the two are used
    // below.
    if (layout_.level_id != view.level_id) {
        read_layout(*level);
    }
    view.screen = level_screen;
    // On a level without a menu or end screen the id is 0 and this gives null; with a car present,
    // no buttons are read at all.
    if (Node *ui = part_of(screen_ui)) {
        view.ui_path = SceneWalk::utf8(godot::String(ui->get_path()));
        read_buttons(*ui, view.buttons);
    } else if (car == nullptr) {
        // A screen that is not the game's: its buttons may be anywhere in it.
        read_buttons(*level, view.buttons);
    }
    if (car != nullptr) {
        view.has_car = true;
        read_car(*car, view.car);
        read_roof_beams(*car, view);
    }
    for (int32_t i = 0; i < level->get_child_count(); i++) {
        Node *child = level->get_child(i);
        // A node queued for deletion stays in the tree until the end of the frame. Skipping it
        // keeps what is already spent out of the view.
        if (!child->is_queued_for_deletion()) {
            read_level_child(recognise(*child), view);
        }
    }
    // The turrets themselves come from the layout, so only their beams are looked for here. One
    // freed since the layout was read gives null and is passed over.
    for (const TurretView &turret : layout_.turrets) {
        if (Node *node = part_of(turret.id)) {
            read_beams(*node, view);
        }
    }
    for (const uint64_t id : layout_.moving_bodies) {
        if (const Node *body = part_of(id)) {
            // These bodies move, so their solids are built afresh each frame instead of being kept
            // in the layout.
            const std::vector<Solid> now = solids_of(*body);
            view.moving_solids.insert(view.moving_solids.end(), now.begin(), now.end());
        }
    }
}

void Perception::forget_departed() {
    for (auto entry = known.begin(); entry != known.end();) {
        // erase() hands back the entry after the erased one, so the loop advances only through
        // this assignment.
        entry = godot::ObjectDB::get_instance(entry->first) == nullptr ? known.erase(entry) : std::next(entry);
    }
    // With 400 nodes left the next sweep comes at 800; with 100 left it comes at 256, since twice
    // 100 is below the floor. The threshold starts at 0, so the first look() sweeps an empty map
    // and sets it to 256.
    forget_at = std::max(FORGET_AT_LEAST, 2 * known.size());
}

const Perception::Known &Perception::recognise(Node &node) {
    // The answer is a reference into the map, valid until forget_departed() erases the entry. A
    // role is never worked out again for a remembered node.
    const uint64_t id = node.get_instance_id();
    const auto found = known.find(id);
    if (found != known.end()) {
        return found->second;
    }
    static const ClassRole roles[] = {
        {"Level3D", int(Role::Level)},       {"CarPlayer", int(Role::PlayerCar)}, {"KeyPickup", int(Role::Key)},
        {"CarPhysics", int(Role::EnemyCar)}, {"Drone", int(Role::Drone)},         {"DamageArea", int(Role::Explosion)},
        {"ExitDoor", int(Role::Door)},       {"GameUI", int(Role::Hud)},          {"Beam", int(Role::Beam)},
    };
    Known seen;
    seen.node = &node;
    // The first match ends the search. A node that matches none keeps Role::Other and is
    // remembered as well, so it is not searched for again.
    for (const ClassRole &candidate : roles) {
        if (node.is_class(candidate.class_name)) {
            seen.role = Role(candidate.role);
            break;
        }
    }
    // What is read of a node later is read without casting: a node of a role is checked to be of its kind once.
    const bool placed_role = seen.role == Role::Key || seen.role == Role::EnemyCar || seen.role == Role::Drone ||
                             seen.role == Role::Explosion || seen.role == Role::Beam;
    if ((placed_role && Object::cast_to<Node3D>(&node) == nullptr) ||
        (seen.role == Role::PlayerCar && Object::cast_to<godot::RigidBody3D>(&node) == nullptr)) {
        // As Other the node is passed over by the readers, so the unchecked casts in read_car()
        // and read_level_child() only meet the type tested here.
        seen.role = Role::Other;
    }
    const Node *part = nullptr;
    const Node *shaped = nullptr;
    switch (seen.role) {
    case Role::Door:
    case Role::Drone:
        // cast_to gives null for a child of another type just as for no child, and the part's id
        // then stays 0. This check is what allows the static_cast when the part is used.
        part = Object::cast_to<godot::AnimationPlayer>(node.get_node_or_null(godot::NodePath("AnimationPlayer")));
        break;
    case Role::Hud:
        part = Object::cast_to<godot::Label>(node.get_node_or_null(godot::NodePath("DebugInfo")));
        break;
    case Role::EnemyCar:
        // Only the shapes under the bumper are kept, so the rest of an enemy car does not count as
        // a source of damage.
        shaped = node.get_node_or_null(godot::NodePath("Bumper"));
        break;
    case Role::PlayerCar:
        // Needs no cast: read_roof_beams() only walks the slot's children, which any Node allows.
        part = node.get_node_or_null(godot::NodePath("RoofSlot"));
        shaped = &node;
        break;
    case Role::Explosion:
    case Role::Beam:
        shaped = &node;
        break;
    default:
        break;
    }
    seen.part = part != nullptr ? part->get_instance_id() : 0;
    if (shaped != nullptr) {
        for (godot::CollisionShape3D *shape : SceneWalk::shapes_of(*shaped)) {
            // A shape is kept with its own id because placed() later moves each solid by its own
            // shape's transform. A shape that gives no solid is left out.
            if (std::optional<Solid> solid = Solid::of(*shape)) {
                seen.shapes.push_back(ShapeRef{shape->get_instance_id(), *solid});
            }
        }
    }
    return known.emplace(id, std::move(seen)).first->second;
}

void Perception::read_layout(Node &level) {
    // Replaced as a whole, so nothing of the previous level is carried over; the screen starts as
    // a plain level and the loop below may change that.
    layout_ = LevelLayout();
    layout_.level_id = level.get_instance_id();
    level_screen = WorldView::Screen::Level;
    screen_ui = 0;
    collect_solids(level, layout_.static_solids, layout_.moving_bodies);
    for (int32_t i = 0; i < level.get_child_count(); i++) {
        Node *child = level.get_child(i);
        if (child->is_class("MenuUI") || child->is_class("EndScreen")) {
            // A level with such a child is a menu or an end screen. The child's id is kept so that
            // look() reads the buttons under it alone; with several such children, the last one
            // decides.
            level_screen = child->is_class("MenuUI") ? WorldView::Screen::Menu : WorldView::Screen::EndScreen;
            screen_ui = child->get_instance_id();
        }
        // The spawner is a plain node; its points are 3D.
        if (child->is_class("Spawner")) {
            // Has to be handled before the cast to Node3D below, which would drop the spawner
            // together with its points.
            for (int32_t j = 0; j < child->get_child_count(); j++) {
                auto *point = Object::cast_to<Node3D>(child->get_child(j));
                if (point != nullptr && in_world(point->get_global_position())) {
                    layout_.enemy_spawns.push_back(point->get_global_position());
                }
            }
            continue;
        }
        auto *node = Object::cast_to<Node3D>(child);
        if (node == nullptr || !in_world(node->get_global_position())) {
            continue;
        }
        if (child->is_class("SpawnPoint3D")) {
            layout_.player_spawns.push_back(node->get_global_position());
        } else if (child->is_class("ExitTrigger")) {
            const std::vector<Solid> exit = solids_of(*child);
            // Only the first solid stands for the exit. It is tested on its own because a shape
            // can lie away from its node, whose position was tested above.
            layout_.has_exit = !exit.empty() && exit.front().in_world();
            if (layout_.has_exit) {
                layout_.exit = exit.front();
            }
        } else if (child->is_class("Turret")) {
            const Node *awareness = child->get_node_or_null(godot::NodePath("AwarenessArea"));
            const std::vector<Solid> sight = awareness != nullptr ? solids_of(*awareness) : std::vector<Solid>();
            // The range is the bounding radius of the first shape in the awareness area. A turret
            // without one is still listed, with range 0, so its beams are read all the same.
            const float range = sight.empty() ? 0.0f : sight.front().bounding_radius();
            layout_.turrets.push_back(TurretView{{child->get_instance_id(), node->get_global_position()}, range});
        }
    }
}

void Perception::read_level_child(const Known &child, WorldView &view) const {
    const uint64_t id = child.node->get_instance_id();
    // Checked to be a Node3D when recognised, for the roles that are placed in the world.
    const auto position = [&]() { return static_cast<const Node3D *>(child.node)->get_global_position(); };
    // Something thrown out of the world is nowhere to be seen.
    const bool placed_role = child.role == Role::Key || child.role == Role::EnemyCar || child.role == Role::Drone ||
                             child.role == Role::Explosion;
    // The role is tested first because position() casts without checking, and a door or a HUD has
    // not been checked to be a Node3D.
    if (placed_role && !in_world(position())) {
        return;
    }
    // Keys, drones, the door and the HUD are finished inside the switch and return. An enemy car
    // or an explosion breaks out of it and is also recorded as a source of damage below.
    switch (child.role) {
    case Role::Key:
        view.keys.push_back(Thing{id, position()});
        return;
    case Role::EnemyCar:
        view.enemy_cars.push_back(Thing{id, position()});
        break;
    case Role::Drone: {
        const auto *player = static_cast<godot::AnimationPlayer *>(part_of(child.part));
        DroneView drone;
        drone.id = id;
        drone.position = position();
        // A drone counts as dropping while its animation player runs; without a player it never
        // does.
        drone.dropping = player != nullptr && player->is_playing();
        view.drones.push_back(drone);
        return;
    }
    case Role::Explosion:
        view.explosions.push_back(Thing{id, position()});
        break;
    case Role::Door: {
        const auto *player = static_cast<godot::AnimationPlayer *>(part_of(child.part));
        // The assigned animation stays set after it has finished, where the current one would be
        // empty, so the door still reads as open once its animation has ended.
        view.door_open = player != nullptr && player->get_assigned_animation() == godot::String("open");
        return;
    }
    case Role::Hud:
        if (const auto *label = static_cast<godot::Label *>(part_of(child.part))) {
            view.hud_text = SceneWalk::utf8(label->get_text());
        }
        return;
    default:
        return;
    }
    // What is left hurts the car: an enemy car's spikes, a burst.
    DamageSource source{child.role == Role::EnemyCar ? DamageSource::Kind::Bumper : DamageSource::Kind::Explosion, id,
                        view.damage_shapes.size(), 0};
    // The source took the length of damage_shapes as its first index before anything was added. If
    // the list held 5 shapes and two of three are enabled here, the source covers indices 5 and 6
    // with a count of 2; with none enabled, it is still listed with a count of 0.
    for (const ShapeRef &shape : child.shapes) {
        if (std::optional<Solid> solid = placed(shape.local, shape.id)) {
            view.damage_shapes.push_back(*solid);
            source.shape_count++;
        }
    }
    view.damage_sources.push_back(source);
}

std::optional<Solid> Perception::placed_beam(Node &child, BeamView &line) {
    // `line` is written only when a capsule is returned, so callers may read it only then.
    const Known &beam = recognise(child);
    if (beam.role != Role::Beam || child.is_queued_for_deletion() || beam.shapes.empty()) {
        return std::nullopt;
    }
    std::optional<Solid> capsule = placed(beam.shapes.front().local, beam.shapes.front().id);
    if (!capsule || !capsule->in_world()) {
        return std::nullopt;
    }
    // Column 1 is the capsule's long axis, and adding the radius reaches the tips of its round
    // caps. With half height 4.5, radius 0.5 and no scaling, each end lies 5 from the centre and
    // the line is 10 long. The column is not normalised, so the node's scale along the axis
    // carries over.
    const Vector3 half_axis = capsule->transform.basis.get_column(1) * (capsule->half_height + capsule->radius);
    line = BeamView{child.get_instance_id(), capsule->transform.origin - half_axis, capsule->transform.origin + half_axis};
    return capsule;
}

void Perception::read_beams(Node &turret, WorldView &view) {
    for (int32_t i = 0; i < turret.get_child_count(); i++) {
        BeamView line;
        if (const std::optional<Solid> capsule = placed_beam(*turret.get_child(i), line)) {
            view.beams.push_back(line);
            // Must come before the capsule is added: the current length is the index the capsule
            // is about to take.
            view.damage_sources.push_back(DamageSource{DamageSource::Kind::Beam, line.id, view.damage_shapes.size(), 1});
            view.damage_shapes.push_back(*capsule);
        }
    }
}

// A turret mounted on the roof fires for the car.
void Perception::read_roof_beams(const Known &car, WorldView &view) {
    Node *slot = part_of(car.part);
    // A car without a roof slot gives null here, and the loop then does not run.
    for (int32_t i = 0; slot != nullptr && i < slot->get_child_count(); i++) {
        Node *item = slot->get_child(i);
        if (!item->is_class("Turret")) {
            continue;
        }
        for (int32_t j = 0; j < item->get_child_count(); j++) {
            BeamView line;
            // The capsule is used only as a test. These beams go into a list of their own and not
            // among the damage sources, so the car's own fire is not taken for a threat.
            if (placed_beam(*item->get_child(j), line)) {
                view.roof_beams.push_back(line);
            }
        }
    }
}

void Perception::read_car(const Known &car, CarView &view) const {
    const auto *body = static_cast<const godot::RigidBody3D *>(car.node);
    const godot::Transform3D transform = body->get_global_transform();
    view.id = body->get_instance_id();
    view.position = transform.origin;
    // The car faces along its +Z axis and its left side along +X. Both are flattened, so a pitched
    // or rolled car still gives directions on the ground.
    view.forward = flat_unit(transform.basis.get_column(2));
    view.left = flat_unit(transform.basis.get_column(0));
    view.velocity = body->get_linear_velocity();
    // Negative when the car rolls backwards. As `forward` is flat, falling adds nothing: velocity
    // (3, -2, 4) with forward (0, 0, 1) gives 4.
    view.forward_speed = view.velocity.dot(view.forward);
    // In radians per second about the world's up axis; positive turns the nose towards `left`.
    view.yaw_rate = body->get_angular_velocity().y;
    for (const ShapeRef &shape : car.shapes) {
        if (std::optional<Solid> solid = placed(shape.local, shape.id)) {
            view.shapes.push_back(*solid);
        }
    }
}

} // namespace host
