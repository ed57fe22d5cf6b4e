#pragma once
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "game/core/TypeName.h"

namespace rr::game {

/// Base of the controllers that exist once per scene. `T` is the controller itself:
/// `class GameController : public Singleton<GameController>`.
///
/// The slot of T is process-wide; a destroyed controller in it counts as no controller.
template <typename T>
class Singleton : public Component {
public:
    /// The registered controller; when there is none, searches the loaded scenes for an active
    /// one and remembers what it found. Never logs.
    static Ref<T> Instance() {
        if (!Slot())
            Slot() = World::Current().FindObjectOfType<T>();
        return Slot();
    }

    /// The registered controller, without searching; logs an error and breaks into a
    /// development pause when there is none.
    static Ref<T> Request() {
        if (!Slot()) {
            Log::Error("There is no instance of " + SimpleTypeName<T>() + " in the scene");
            Log::DevelopmentBreak();
        }
        return Slot();
    }

    /// The registered controller; when there is none, makes one on a new scene object.
    static Ref<T> ForceRequest() {
        if (!Slot()) {
            GameObject& object = World::Current().ActiveScene().CreateObject(SimpleTypeName<T>());
            Slot() = &object.AddComponent<T>();
        }
        return Slot();
    }

    /// Registers this controller, or removes this copy's object when another one is registered.
    /// Deriving controllers call it first from their own OnCreate.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!Slot()) {
            Slot() = self;
        } else if (Slot().Get() != self) {
            Destroy(gameObject());
        }
    }

private:
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

}  // namespace rr::game
