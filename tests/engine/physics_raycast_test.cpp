#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/world/camera.h"
#include "ui_support.h"

namespace uitest {
namespace {

using PhysicsRaycast = Fixture;

GameObject* Box(const std::string& name, Vector3 at, int layer, float scale = 1) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale({scale, scale, scale});
  go->layer = layer;
  go->AddComponent<BoxCollider>();  // a unit cube
  return go;
}

TEST_F(PhysicsRaycast, MaskAndLengthChooseTheHit) {
  const int ground = LayerMask::NameToLayer("Ground");
  ASSERT_GE(ground, 0);
  Box("Near", {0, 0, 10}, 0);
  Box("Far", {0, 0, 20}, ground, 4);  // faces at z = 18 and 22
  Box("Aside", {5, 0, 5}, 0);
  GameObject* off = Box("Off", {0, 0, 2}, 0);
  off->GetComponent<BoxCollider>()->SetEnabled(false);
  Step();

  const Ray ray({0, 0, 0}, {0, 0, 1});
  struct Case {
    float length;
    int mask;
    const char* first;  // nullptr: no hit
    float distance;
  } cases[] = {
      {Physics::kInfinity, kAllLayers, "Near", 9.5f},
      {Physics::kInfinity, 1 << ground, "Far", 18},
      {30, LayerMask::GetMask({"Ground", "UI"}), "Far", 18},
      {15, 1 << ground, nullptr, 0},  // too short to reach the ground
      {9, kAllLayers, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(ray, hit, c.length, c.mask);
    ASSERT_EQ(got, c.first != nullptr) << c.length << " " << c.mask;
    if (!got) continue;
    EXPECT_EQ(hit.gameObject()->name, c.first);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  }

  auto all = Physics::RaycastAll(ray, 100, kAllLayers);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject()->name, "Near");
  EXPECT_EQ(all[1].gameObject()->name, "Far");
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
}

TEST_F(PhysicsRaycast, CameraMapsScreenAndWorldBothWays) {
  GameObject* go = GameObject::Create("Camera");
  go->tag = "MainCamera";
  go->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  GameObject::Create("Other")->AddComponent<Camera>();
  Step();
  ASSERT_EQ(Camera::main(), cam);

  for (bool ortho : {true, false}) {
    cam->orthographic = ortho;
    // The screen centre looks straight ahead; world points come back where they were.
    Ray centre = cam->ScreenPointToRay({400, 300, 0});
    EXPECT_NEAR(centre.direction.z, 1, 1e-5f);
    EXPECT_NEAR(centre.origin.x, 0, 1e-4f);
    for (Vector3 w : {Vector3{1, 2, 0}, Vector3{-3, 0.5f, 15}}) {
      Vector3 s = cam->WorldToScreenPoint(w);
      EXPECT_NEAR(s.z, w.z + 10, 1e-4f);
      Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, w.x, 1e-3f);
      EXPECT_NEAR(back.y, w.y, 1e-3f);
      EXPECT_NEAR(back.z, w.z, 1e-3f);
    }
  }
  // Orthographic: the top edge of the screen is orthographicSize above the camera.
  cam->orthographic = true;
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 5, 0}).y, 600, 1e-3f);
  // Perspective: 60 degrees of view put a point at height tan(30 deg) * distance on the top edge.
  cam->orthographic = false;
  EXPECT_NEAR(cam->WorldToScreenPoint({0, std::tan(30 * Mathf::Deg2Rad) * 10, 0}).y, 600, 1e-2f);

  // A ray through a screen point finds the box drawn there.
  Box("Target", {2, 1, 0}, 0);
  Vector3 s = cam->WorldToScreenPoint({2, 1, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(s), hit, 30));
  EXPECT_EQ(hit.gameObject()->name, "Target");
}

}  // namespace
}  // namespace uitest
