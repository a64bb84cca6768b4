/*
 * Gives the physics tests a world with gravity 10 downwards that they advance by hand in fixed
 * steps of 0.02 s, so expected positions can be worked out on paper. A test builds entities with
 * the helpers, adds a Recorder where it wants to listen, calls Step and reads the counters. Step
 * calls the physics system directly and does not run engine frames.
 */
#pragma once
// A real engine with a physics world, and a component that records what it is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider.h"

namespace eng::phys::test {

// Counters only grow, so a repeated enter shows as 2. The enter fields describe the latest contact
// enter, not the first.
struct Recorder : Component {
    int contactEnter = 0, contactStay = 0, contactExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    Vec2 enterNormal, enterRelativeVelocity;
    std::vector<ContactPoint> enterPoints;
    std::vector<std::string> log;  // "enter Other", "exit Other" ...
    std::function<void(const Collision&)> onContactEnter;
    std::function<void(Collider&)> onTriggerEnter;

    void OnContactEnter(const Collision& c) override {
        ++contactEnter;
        log.push_back("enter " + c.GetOtherEntity().Name());
        enterRelativeVelocity = c.RelativeVelocity();
        // The points are copied into the recorder so that a test can read them after the callback
        // has returned.
        enterPoints.assign(c.Contacts().begin(), c.Contacts().end());
        // With no contact points the normal of an earlier enter stays in place.
        if (c.ContactCount() > 0) enterNormal = c.GetContact(0).normal;
        // The hook runs last and so sees the counters already updated. The check is needed because
        // calling an empty std::function throws.
        if (onContactEnter) onContactEnter(c);
    }
    void OnContactStay(const Collision&) override { ++contactStay; }
    void OnContactExit(const Collision& c) override {
        ++contactExit;
        log.push_back("exit " + c.GetOtherEntity().Name());
    }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnter;
        log.push_back("enter " + other.GetEntity().Name());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider& other) override {
        ++triggerExit;
        log.push_back("exit " + other.GetEntity().Name());
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() {
        engine.AddSystem(physics);
        physics.SetGravity({0, -10});
    }

    Scene& GetScene() { return engine.ActiveScene(); }

    // The position is set after parenting and through SetPosition; a test that wants an offset
    // from the parent sets the local position afterwards.
    Entity& Make(const std::string& name, Vec2 position, Entity* parent = nullptr) {
        Entity& e = GetScene().CreateEntity(name, parent);
        e.GetTransform().SetPosition({position.x, position.y, 0});
        return e;
    }
    Entity& Ball(const std::string& name, Vec2 position, float radius = 0.5f,
                 BodyType type = BodyType::Dynamic) {
        Entity& e = Make(name, position);
        e.AddComponent<Body>().SetBodyType(type);
        e.AddComponent<CircleCollider>().SetRadius(radius);
        return e;
    }
    // Static without a body.
    Entity& Box(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
        Entity& e = Make(name, position);
        auto& box = e.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return e;
    }
    // Step(50) simulates one second.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) physics.Simulate(0.02f);
    }
    // The entity must have a Body: one from Ball does, one from Box does not unless the test adds
    // it.
    static Body& BodyOf(Entity& e) { return *e.GetComponent<Body>(); }
    // Asking for the base type finds the collider whatever its shape.
    static Collider& ColliderOf(Entity& e) { return *e.GetComponent<Collider>(); }

    Engine engine;
    Physics2D physics;
};

}  // namespace eng::phys::test
