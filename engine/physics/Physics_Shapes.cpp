#include "engine/physics/internal/Physics_Internal.h"

#include <algorithm>

namespace Engine {

using namespace Physics_Detail;

namespace {
// Bullet's default collision margin (0.04) is large beside a sprinkle: keep it below a fifth of a shape.
constexpr float Default_Margin = 0.04f;
constexpr float Sleep_Speed = 0.05f; // scene units per second

float Margin_For(float smallest_half_extent) {
    return std::min(Default_Margin, 0.2f * smallest_half_extent);
}

} // namespace

std::unique_ptr<btCollisionShape> Physics_Detail::Make_Shape(const Collider_Geometry& g) {
    const glm::vec3 e = g.Extents;
    const float r = e.x;
    std::unique_ptr<btConvexInternalShape> shape;
    switch (g.Kind) {
    case e_Collider_Kind::Box: {
        auto box = std::make_unique<btBoxShape>(To_Bt(e * 0.5f));
        box->setMargin(Margin_For(0.5f * std::min({e.x, e.y, e.z})));
        box->initializePolyhedralFeatures();
        return box;
    }
    case e_Collider_Kind::Sphere:
        return std::make_unique<btSphereShape>(r);
    case e_Collider_Kind::Capsule: {
        const float length = std::max(0.0f, e.y - 2.0f * r); // Bullet's height is between the cap centres
        if (g.Axis == e_Axis::X) return std::make_unique<btCapsuleShapeX>(r, length);
        if (g.Axis == e_Axis::Z) return std::make_unique<btCapsuleShapeZ>(r, length);
        return std::make_unique<btCapsuleShape>(r, length);
    }
    case e_Collider_Kind::Cylinder: {
        const float half = 0.5f * e.y;
        if (g.Axis == e_Axis::X)
            shape = std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
        else if (g.Axis == e_Axis::Z)
            shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
        else
            shape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
        shape->setMargin(Margin_For(std::min(r, half)));
        return shape;
    }
    case e_Collider_Kind::Convex_Hull: {
        std::vector<glm::vec3> points(g.Points->begin(), g.Points->end());
        for (glm::vec3& p : points)
            p *= e;
        auto hull = std::make_unique<btConvexHullShape>(&points.front().x, static_cast<int>(points.size()),
                                                        static_cast<int>(sizeof(glm::vec3)));
        hull->optimizeConvexHull();
        // Bullet puts the margin outside the points: keep it thin so the surface stays where they are.
        btVector3 low, high;
        hull->setMargin(0.0f);
        hull->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        hull->setMargin(std::max(0.001f, 0.1f * Margin_For(0.5f * std::min({size.x(), size.y(), size.z()}))));
        hull->initializePolyhedralFeatures(); // whole faces against boxes and other hulls
        return hull;
    }
    }
    return std::make_unique<btEmptyShape>();
}

// Identical colliders (items made from one template) share one shape: building a shape with its
// polyhedral features costs far more than a step.
std::shared_ptr<btCollisionShape> Physics_World::Impl::Shared_Shape(const Collider_Geometry& geometry) {
    std::erase_if(Shape_Cache, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [key, shape] : Shape_Cache)
        if (key == geometry) return shape.lock();
    std::shared_ptr<btCollisionShape> shape = Make_Shape(geometry);
    Shape_Cache.emplace_back(geometry, shape);
    return shape;
}

void Physics_World::Impl::Build_Shape(Physics_Object& object, std::vector<Shape_Part> parts) {
    object.Com = glm::vec3(0.0f);
    float total = 0.0f;
    for (const Shape_Part& part : parts) {
        object.Com += part.Position * part.Geometry.Volume();
        total += part.Geometry.Volume();
    }
    object.Com = total > 0.0f ? object.Com / total : (parts.empty() ? glm::vec3(0.0f) : parts[0].Position);

    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (parts.empty()) {
        shapes.push_back(std::make_shared<btEmptyShape>());
    } else if (parts.size() == 1 && parts[0].Rotation == identity && parts[0].Position == object.Com) {
        shapes.push_back(Shared_Shape(parts[0].Geometry));
    } else {
        auto compound = std::make_shared<btCompoundShape>(false, static_cast<int>(parts.size()));
        for (const Shape_Part& part : parts) {
            shapes.push_back(Shared_Shape(part.Geometry));
            compound->addChildShape(btTransform(To_Bt(part.Rotation), To_Bt(part.Position - object.Com)),
                                    shapes.back().get());
        }
        shapes.push_back(std::move(compound));
    }
    if (!object.Bt) {
        object.Bt = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shapes.back().get()));
        object.Bt->setUserPointer(&object);
    } else {
        if (object.In_World) World.removeRigidBody(object.Bt.get());
        object.In_World = false;
        object.Bt->setCollisionShape(shapes.back().get());
    }
    // A body sleeps once no point of it moves faster than about Sleep_Speed. Bullet's defaults are for
    // metre-sized bodies and would stop slowly rolling ones in these small units; one angular threshold
    // for every size would keep a sprinkle that rocks by a hair awake for good.
    {
        btVector3 low, high;
        shapes.back()->getAabb(btTransform::getIdentity(), low, high);
        const float reach = std::max(0.5f * (high - low).length(), 1e-3f);
        object.Bt->setSleepingThresholds(Sleep_Speed, std::clamp(Sleep_Speed / reach, 0.1f, 1.0f));
    }
    object.Shapes = std::move(shapes); // the old shapes go only now that nothing uses them
    object.Parts = std::move(parts);
}

} // namespace Engine
