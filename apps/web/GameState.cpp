#include "apps/web/GameState.h"

#include <string>

#include <emscripten/emscripten.h>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"

namespace rr::game {
namespace {

Engine* exposed = nullptr;

// {"scene":"Game","money":120,"level":0,"items":[{"type":0,"rank":2}]}; only numbers and the
// scene's own name, which needs no escaping.
std::string StateText(Engine& engine) {
    const Engine::Scope scope(engine);
    const auto& scenes = engine.world().LoadedScenes();
    std::string text = "{\"scene\":\"" + (scenes.empty() ? "" : scenes.back()->Name()) + "\"";
    if (const Ref<GameController> game = GameController::Instance()) {
        GameData& data = game->GetGameData();
        text += ",\"money\":" + std::to_string(data.money);
        text += ",\"level\":" + std::to_string(data.level);
        text += ",\"items\":[";
        for (const auto& item : data.ItemDatas) {
            if (text.back() == '}')
                text += ',';
            text += "{\"type\":" + std::to_string(static_cast<int>(item->Type)) +
                    ",\"rank\":" + std::to_string(item->Rank) + "}";
        }
        text += "]";
    }
    return text + "}";
}

}  // namespace

// clang-format off
EM_JS(void, rr_expose_game_state, (), {
    Module["gameState"] = function() { return JSON.parse(UTF8ToString(_rr_game_state())); };
});
// clang-format on

void ExposeGameState(Engine& engine) {
    exposed = &engine;
    rr_expose_game_state();
}

}  // namespace rr::game

extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_game_state() {
    static std::string text;
    text = rr::game::StateText(*rr::game::exposed);
    return text.c_str();
}
