#pragma once
#include <string>
#include <typeindex>

#include "engine/app/Engine.h"
#include "engine/build/Build.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "game/core/TypeName.h"

namespace rr::game {

/// Base of the controllers that exist once per scene. `T` is the controller itself:
/// `class GameController : public Singleton<GameController>`.
///
/// The slot of T belongs to the current engine's world; a destroyed controller in it counts as
/// no controller.
template <typename T>
class Singleton : public Component {
public:
    /// The registered controller; when there is none, searches the loaded scenes for an active
    /// one and remembers what it found. Never logs.
    static Ref<T> Instance() {
        Ref<Component>& slot = Slot();
        if (!slot)
            slot = Engine::Current().world().FindObjectOfType<T>();
        return Typed(slot);
    }

    /// The registered controller, without searching; logs an error and breaks into a
    /// development pause when there is none.
    static Ref<T> Request() {
        const Ref<Component>& slot = Slot();
        if (!slot) {
            Log::Error("There is no instance of " + SimpleTypeName<T>() + " in the scene");
            Build::DevelopmentBreak();
        }
        return Typed(slot);
    }

    /// The registered controller; when there is none, makes one on a new scene object.
    static Ref<T> ForceRequest() {
        if (!Slot()) {
            GameObject& object =
                Engine::Current().world().ActiveScene().CreateObject(SimpleTypeName<T>());
            T& made = object.AddComponent<T>();
            Slot() = &made;
        }
        return Typed(Slot());
    }

    /// Registers this controller, or removes this copy's object when another one is registered.
    /// Deriving controllers call it first from their own OnCreate.
    void OnCreate() override {
        Ref<Component>& slot = Slot();
        if (!slot) {
            slot = this;
        } else if (slot.Get() != this) {
            Destroy(gameObject());
        }
    }

private:
    /// The current engine's slot for T.
    static Ref<Component>& Slot() { return Engine::Current().world().ControllerSlot(typeid(T)); }
    static Ref<T> Typed(const Ref<Component>& slot) { return Ref<T>(static_cast<T*>(slot.Get())); }
};

}  // namespace rr::game
