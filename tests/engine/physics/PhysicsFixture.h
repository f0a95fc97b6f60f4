#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using Journal = std::vector<std::string>;

// What a test object moves with: nothing (a static collider) or a rigidbody of a kind. A plain
// kinematic body touches dynamic bodies only; a kinematic one touches everything.
enum class BodyKind { None, Dynamic, Kinematic, PlainKinematic };

// Writes "<object>.Trigger <other object>", "<object>.Collision <other object>" and, when
// asked, "<object>.Update" into a journal; `onContact` runs after each contact is noted.
class ContactRecorder : public engine::Component {
public:
    ContactRecorder(Journal& journal, bool noteUpdates) : journal_(journal), noteUpdates_(noteUpdates) {}

    void Update() override {
        if (noteUpdates_) journal_.push_back(GetObject().name + ".Update");
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("Trigger", other); }
    void OnCollisionEnter2D(engine::Collider2D& other) override { Note("Collision", other); }

    std::function<void(engine::Collider2D&)> onContact;

private:
    void Note(const char* kind, engine::Collider2D& other) {
        journal_.push_back(GetObject().name + "." + kind + " " + other.GetObject().name);
        if (onContact) onContact(other);
    }
    Journal& journal_;
    bool noteUpdates_;
};

// A scene with physics, stepped in whole frames of one fixed step each.
class PhysicsTest : public testing::Test {
public:
    static constexpr float DT = 1.0f / 60.0f;

protected:
    void Frame() {
        scene.Step(DT);
        scene.EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    engine::Object& Make(std::string name, engine::Vector2 at, engine::Object* parent = nullptr) {
        engine::Object& o = scene.CreateObject(std::move(name), parent);
        o.transform.SetLocalPosition({at});
        return o;
    }
    // A box collider on a new object: static unless `body` asks for a rigidbody.
    engine::BoxCollider2D& Box(std::string name, engine::Vector2 at, engine::Vector2 size, bool trigger = false,
                               BodyKind body = BodyKind::None, engine::Object* parent = nullptr) {
        engine::Object& o = Make(std::move(name), at, parent);
        if (body != BodyKind::None) {
            auto& rigidbody = o.AddComponent<engine::Rigidbody2D>();
            rigidbody.SetKinematic(body == BodyKind::Kinematic || body == BodyKind::PlainKinematic);
            rigidbody.SetFullKinematicContacts(body != BodyKind::PlainKinematic);
        }
        auto& box = o.AddComponent<engine::BoxCollider2D>(size);
        box.SetTrigger(trigger);
        return box;
    }
    ContactRecorder& Record(engine::Object& o, bool noteUpdates = false) {
        return o.AddComponent<ContactRecorder>(journal, noteUpdates);
    }
    static engine::Rigidbody2D& RigidbodyOf(engine::Collider2D& collider) {
        return *collider.GetComponent<engine::Rigidbody2D>();
    }

    Journal journal;  // outlives the scene
    engine::Scene scene{5};
    engine::Physics2D& physics = scene.AddSystem<engine::Physics2D>();
};
