#include "apps/web/GameState.h"

#include <string>

#include <emscripten/emscripten.h>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"

namespace rr::game {
namespace {

Engine* exposed = nullptr;
// The name the page asks a screen point for, written by the page's script.
char pointName[128] = {};

// Where a world point shows on the screen, in the engine's pixels from the bottom-left:
// ,"x":12.5,"y":800 (nothing without a camera).
std::string ScreenText(Vec3 world) {
    const Camera* camera = Camera::Main();
    if (!camera)
        return "";
    const Vec3 screen = camera->WorldToScreenPoint(world);
    return ",\"x\":" + std::to_string(screen.x) + ",\"y\":" + std::to_string(screen.y);
}

// {"scene":"Game","money":120,"level":0,"audioMuted":false,"hapticMuted":false,
// "items":[{"type":0,"rank":2,"x":300,"y":900}]}; only numbers, flags and the scene's own name,
// which needs no escaping.
std::string StateText(Engine& engine) {
    const Engine::Scope scope(engine);
    const auto& scenes = engine.world().LoadedScenes();
    std::string text = "{\"scene\":\"" + (scenes.empty() ? "" : scenes.back()->Name()) + "\"";
    if (const Ref<GameController> game = GameController::Instance()) {
        GameData& data = game->GetGameData();
        text += ",\"money\":" + std::to_string(data.money);
        text += ",\"level\":" + std::to_string(data.level);
        text += std::string(",\"audioMuted\":") + (data.audioMuted ? "true" : "false");
        text += std::string(",\"hapticMuted\":") + (data.hapticMuted ? "true" : "false");
        text += ",\"items\":[";
        for (const auto& item : data.ItemDatas) {
            if (text.back() == '}')
                text += ',';
            text += "{\"type\":" + std::to_string(static_cast<int>(item->Type)) +
                    ",\"rank\":" + std::to_string(item->Rank) + ScreenText(item->Position()) + "}";
        }
        text += "]";
    }
    return text + "}";
}

// {"x":980,"y":1800} for the object of that name in the loaded scene: a UI element's middle, or
// where a scene object shows; {} when there is none.
std::string PointText(Engine& engine, const std::string& name) {
    const Engine::Scope scope(engine);
    const auto& scenes = engine.world().LoadedScenes();
    const GameObject* object = scenes.empty() ? nullptr : scenes.back()->Find(name);
    if (!object)
        return "{}";
    if (const auto* rect = object->GetComponent<RectTransform>()) {
        const Vec2 middle = rect->ScreenRect().Center();
        return "{\"x\":" + std::to_string(middle.x) + ",\"y\":" + std::to_string(middle.y) + "}";
    }
    const std::string point = ScreenText(object->transform().Position());
    return point.empty() ? "{}" : "{" + point.substr(1) + "}";
}

}  // namespace

// clang-format off
EM_JS(void, rr_expose_game_state, (), {
    Module["gameState"] = function() { return JSON.parse(UTF8ToString(_rr_game_state())); };
    Module["screenPoint"] = function(name) {
        var bytes = new TextEncoder().encode(name).subarray(0, 127);
        var at = _rr_point_name();
        HEAPU8.set(bytes, at);
        HEAPU8[at + bytes.length] = 0;
        return JSON.parse(UTF8ToString(_rr_screen_point()));
    };
});
// clang-format on

void ExposeGameState(Engine& engine) {
    exposed = &engine;
    rr_expose_game_state();
}

}  // namespace rr::game

extern "C" EMSCRIPTEN_KEEPALIVE char* rr_point_name() {
    return rr::game::pointName;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_screen_point() {
    static std::string text;
    text = rr::game::PointText(*rr::game::exposed, rr::game::pointName);
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_game_state() {
    static std::string text;
    text = rr::game::StateText(*rr::game::exposed);
    return text.c_str();
}
