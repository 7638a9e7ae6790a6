#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/cylinder_mesh.hpp>
#include <godot_cpp/classes/plane_mesh.hpp>
#include <godot_cpp/classes/quad_mesh.hpp>
#include <godot_cpp/classes/sphere_mesh.hpp>
#include <godot_cpp/classes/standard_material3d.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

class MeshesTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    void SetUp() override { runtime.set_echo(false); }
};

template <class T> Ref<T> make() {
    Ref<T> made;
    made.instantiate();
    return made;
}

Ref<StandardMaterial3D> make_material(const Color &p_albedo) {
    Ref<StandardMaterial3D> material = make<StandardMaterial3D>();
    material->set_albedo(p_albedo);
    return material;
}

int changes_seen = 0;

void count_change() {
    changes_seen++;
}

} // namespace

TEST_F(MeshesTest, CapsuleMeshesAndShapesKeepTheHeightAtLeastTwiceTheRadius) {
    struct Step {
        const char *property;
        double value;
        double radius;
        double height;
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a short height lowers the radius", {{"height", 0.75, 0.375, 0.75}}},
        {"a wide radius raises the height", {{"radius", 1.5, 1.5, 3.0}}},
        {"exactly twice the radius changes nothing", {{"height", 1.0, 0.5, 1.0}, {"radius", 0.5, 0.5, 1.0}}},
        {"sizes within the rule stay as set", {{"radius", 0.25, 0.25, 2.0}, {"height", 5.0, 0.25, 5.0}}},
        {"the size set last wins", {{"radius", 2.0, 2.0, 4.0}, {"height", 1.0, 0.5, 1.0}, {"radius", 0.75, 0.75, 1.5}}},
    };
    for (const char *class_name : {"CapsuleMesh", "CapsuleShape3D"}) {
        for (const Case &c : cases) {
            const Ref<Resource> capsule = ClassDB::instantiate(class_name);
            ASSERT_TRUE(capsule.is_valid()) << class_name;
            for (const Step &step : c.steps) {
                capsule->set(step.property, step.value);
                EXPECT_DOUBLE_EQ(double(capsule->get("radius")), step.radius) << class_name << ": " << c.what;
                EXPECT_DOUBLE_EQ(double(capsule->get("height")), step.height) << class_name << ": " << c.what;
            }
        }
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(MeshesTest, NewObjectsHoldTheEngineDefaults) {
    struct Case {
        const char *class_name;
        const char *property;
        Variant value;
    };
    const Case cases[] = {
        {"CapsuleMesh", "radius", 0.5},
        {"CapsuleMesh", "height", 2.0},
        {"CapsuleMesh", "radial_segments", 64},
        {"CapsuleMesh", "rings", 8},
        {"BoxMesh", "size", Vector3(1, 1, 1)},
        {"BoxMesh", "subdivide_width", 0},
        {"SphereMesh", "radius", 0.5},
        {"SphereMesh", "height", 1.0},
        {"SphereMesh", "radial_segments", 64},
        {"SphereMesh", "rings", 32},
        {"SphereMesh", "is_hemisphere", false},
        {"CylinderMesh", "top_radius", 0.5},
        {"CylinderMesh", "bottom_radius", 0.5},
        {"CylinderMesh", "height", 2.0},
        {"CylinderMesh", "rings", 4},
        {"CylinderMesh", "cap_top", true},
        {"PlaneMesh", "size", Vector2(2, 2)},
        {"PlaneMesh", "orientation", int64_t(PlaneMesh::FACE_Y)},
        {"PlaneMesh", "center_offset", Vector3()},
        {"QuadMesh", "size", Vector2(1, 1)},
        {"QuadMesh", "orientation", int64_t(PlaneMesh::FACE_Z)},
        {"StandardMaterial3D", "albedo_color", Color(1, 1, 1, 1)},
        {"StandardMaterial3D", "roughness", 1.0},
    };
    for (const Case &c : cases) {
        const Variant made = ClassDB::instantiate(c.class_name);
        Object *object = made;
        ASSERT_NE(object, nullptr) << c.class_name;
        EXPECT_EQ(object->get(c.property), c.value) << c.class_name << "." << c.property;
        if (Object::cast_to<RefCounted>(object) == nullptr) {
            memdelete(object);
        }
    }
}

TEST_F(MeshesTest, MeshAndInstanceClassesSitWhereTheEngineHasThem) {
    struct Case {
        const char *class_name;
        const char *parent;
        bool can_instantiate;
    };
    const Case cases[] = {
        {"Material", "Resource", false},
        {"BaseMaterial3D", "Material", false},
        {"StandardMaterial3D", "BaseMaterial3D", true},
        {"Mesh", "Resource", false},
        {"PrimitiveMesh", "Mesh", false},
        {"BoxMesh", "PrimitiveMesh", true},
        {"CapsuleMesh", "PrimitiveMesh", true},
        {"CylinderMesh", "PrimitiveMesh", true},
        {"PlaneMesh", "PrimitiveMesh", true},
        {"QuadMesh", "PlaneMesh", true},
        {"SphereMesh", "PrimitiveMesh", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ClassDB::get_parent_class(c.class_name), StringName(c.parent)) << c.class_name;
        EXPECT_EQ(ClassDB::can_instantiate(c.class_name), c.can_instantiate) << c.class_name;
    }
}

TEST_F(MeshesTest, SegmentCountsHaveTheEngineMinimums) {
    const Ref<SphereMesh> sphere = make<SphereMesh>();
    sphere->set_radial_segments(2);
    EXPECT_EQ(sphere->get_radial_segments(), 4);
    sphere->set_rings(0);
    EXPECT_EQ(sphere->get_rings(), 32);
    const Ref<BoxMesh> box = make<BoxMesh>();
    box->set_subdivide_depth(-3);
    EXPECT_EQ(box->get_subdivide_depth(), 0);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Condition \"p_rings < 1\" is true."});
}

TEST_F(MeshesTest, ChangingAPrimitiveTellsItsUsers) {
    const Ref<CapsuleMesh> capsule = make<CapsuleMesh>();
    changes_seen = 0;
    capsule->connect("changed", callable_mp_static(&count_change));
    capsule->set_height(3);
    capsule->set_material(make_material(Color(1, 0, 0)));
    EXPECT_EQ(changes_seen, 2);
}

TEST_F(MeshesTest, AMaterialCannotFollowItselfAsANextPass) {
    const Ref<StandardMaterial3D> first = make_material(Color(1, 0, 0));
    const Ref<StandardMaterial3D> second = make_material(Color(0, 1, 0));
    first->set_next_pass(second);
    second->set_next_pass(first);
    EXPECT_TRUE(second->get_next_pass().is_null());
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Can't set as next_pass one of its parents to prevent "
                                                             "crashes due to recursive loop."});
}
