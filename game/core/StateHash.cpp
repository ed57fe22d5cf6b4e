/*
 * Folds the loaded scenes and then the saved record into one 64-bit number. StateHash feeds each
 * value to a single Hasher, whose state carries over from call to call, so the order of the calls
 * shapes the result as much as the values do. Adding, dropping or moving one of these calls makes
 * hashes taken before the change incomparable with later ones.
 */
#include "game/core/StateHash.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/core/GameDataFormat.h"

namespace rr::game {
namespace {

/// 64-bit FNV-1a: small, and the same on every target.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _value ^= bytes[i];
            _value *= 1099511628211ull;
        }
    }
    void Floats(const float* values, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // Hashes the bit pattern, not the numeric value: 0.0f and -0.0f compare equal yet give
            // different hashes.
            std::uint32_t bits = 0;
            std::memcpy(&bits, &values[i], sizeof bits);
            Bytes(&bits, sizeof bits);
        }
    }
    void Vector(Vec2 v) { Floats(&v.x, 2); }
    void Vector(Vec3 v) { Floats(&v.x, 3); }
    void Rotation(Quat q) {
        // The array fixes the order w, x, y, z, however Quat lays out its members.
        const float parts[] = {q.w, q.x, q.y, q.z};
        Floats(parts, 4);
    }
    std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 14695981039346656037ull;
};

}  // namespace

std::uint64_t StateHash(const World& world, const GameData* record) {
    Hasher hash;
    for (const auto& scene : world.LoadedScenes()) {
        hash.Bytes(scene->Name().data(), scene->Name().size());
        for (const auto& object : scene->Objects()) {
            // An object already marked for destruction counts as gone, even while the scene still
            // lists it.
            if (object->IsDestroyPending())
                continue;
            hash.Bytes(object->Name().data(), object->Name().size());
            const unsigned char active = object->ActiveSelf() ? 1 : 0;
            hash.Bytes(&active, 1);
            const Transform& t = object->transform();
            hash.Vector(t.LocalPosition());
            hash.Rotation(t.LocalRotation());
            hash.Vector(t.LocalScale());
            if (const auto* rect = object->GetComponent<RectTransform>()) {
                hash.Vector(rect->AnchoredPosition());
                hash.Vector(rect->SizeDelta());
            }
        }
    }
    if (record) {
        // Works on a copy, so that dropping the version leaves the caller's record as it was.
        GameData unversioned = *record;
        unversioned.version.reset();
        const std::vector<std::uint8_t> bytes = GameDataFormat::Save(unversioned);
        hash.Bytes(bytes.data(), bytes.size());
    }
    return hash.Value();
}

std::uint64_t CurrentStateHash() {
    const Ref<GameController> game = GameController::Instance();
    return StateHash(Engine::Current().world(), game ? &game->GetGameData() : nullptr);
}

}  // namespace rr::game
