#pragma once

namespace engine::physics::contact_materials {

// Points Bullet's process-wide contact hooks at the engine's rules, once however often it is called:
// - a contact's friction is |min(a, b)| of the two bodies' frictions, its bounce clamp(a + b, 0, 1) of their
//   bounces (a rough or absorbent material's value comes negated, so it wins);
// - a contact on a triangle of a concave shape names the compound's child (Bullet names the triangle), and a
//   triangle without backface collision pushes out along its front only.
void install();

} // namespace engine::physics::contact_materials
