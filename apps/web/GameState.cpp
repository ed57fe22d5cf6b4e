/*
 * Turns the running game into JSON text that the page's script reads through exported C functions.
 * ExposeGameState keeps the engine's address and must run before the exports that read the engine,
 * since they dereference it unchecked. A state request goes through StateText, which adds
 * GameText's fields when a GameController exists; a point request first has the name written into
 * a shared buffer, then goes through PointText. The text and replay exports return pointers into
 * static storage, so a result holds only until the same export is called again.
 */
#include "apps/web/GameState.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Layers.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ItemController.h"
#include "game/core/GameController.h"
#include "game/core/LoadingScene.h"
#include "game/core/StateHash.h"
#include "game/rope/Anchor.h"
#include "game/rope/Dress.h"
#include "game/rope/DressController.h"
#include "game/ui/MoneyParticleController.h"
#include "game/ui/UIController.h"

// GameState.js.
extern "C" {
void rr_expose_game_state();
// The bytes belong to the caller and are freed soon after the call, so the script has to copy them
// before it returns.
void rr_offer_download(const char* name, const std::uint8_t* bytes, std::size_t size);
}

namespace rr::game {
namespace {

Engine* exposed = nullptr;

// The name the page asks a screen point for, written by the page's script.
char pointName[128] = {};

// Positions are the game's screen pixels: drawing-buffer pixels from the bottom-left.
std::string Fields(Vec2 point) {
    // The fields come without braces so that callers can put them inside a larger object: {12.34,
    // 5} gives "x":12.3,"y":5.0. Output longer than the buffer is cut, not overrun.
    char text[64];
    std::snprintf(text, sizeof text, "\"x\":%.1f,\"y\":%.1f", point.x, point.y);
    return text;
}

std::string Json(Vec2 point) {
    return "{" + Fields(point) + "}";
}

std::string Json(const Rect& rect) {
    return "{\"min\":" + Json(rect.min) + ",\"max\":" + Json(rect.max) + "}";
}

// Quotes and backslashes are escaped; control characters, line breaks included, become spaces, so
// a two-line text arrives as one line.
std::string Json(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // The cast below matters where char is signed: the bytes of a UTF-8 character beyond ASCII
        // would be negative, count as less than 0x20 and be blanked.
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += ' ';
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Callers check that there is a main camera.
Vec2 ScreenOf(Vec3 world) {
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// A null element, or one without a RectTransform, gives a default Rect, so the field is still
// written and the page can't tell the two cases apart.
Rect ScreenRectOf(const Component* element) {
    const auto* rect = element ? element->gameObject().GetComponent<RectTransform>() : nullptr;
    return rect ? rect->ScreenRect() : Rect{};
}

// The money, the board and the shop of the game scene, where it runs.
std::string GameText(World& world, GameController& game) {
    // The result is a run of fields that starts with a comma and has no outer braces: it only
    // makes valid JSON when appended to an object that already has a field.
    GameData& data = game.GetGameData();
    std::string text =
        ",\"money\":" + std::to_string(data.money) + ",\"level\":" + std::to_string(data.level);
    text += std::string(",\"audioMuted\":") + (data.audioMuted ? "true" : "false");
    text += std::string(",\"hapticMuted\":") + (data.hapticMuted ? "true" : "false");
    text += ",\"items\":[";
    for (const auto& item : data.ItemDatas) {
        // The last character tells whether this is the first entry: right after the opening
        // bracket no comma is due, while after an entry the text ends in a brace. The pins and the
        // upgrades use the same test.
        if (text.back() != '[')
            text += ',';
        // {"type":0,"rank":2,"x":300,"y":900}: the item, and where it shows.
        text += "{\"type\":" + std::to_string(static_cast<int>(item->Type)) +
                ",\"rank\":" + std::to_string(item->Rank) +
                (Camera::Main() ? "," + Fields(ScreenOf(item->Position())) : "") + "}";
    }
    text += "]";
    if (const auto* items = world.FindObjectOfType<ItemController>())
        text += ",\"itemPrice\":" + std::to_string(items->Price());
    if (const Ref<UIController> ui = UIController::Instance()) {
        text += ",\"buyButton\":" + Json(ScreenRectOf(ui->BuyButton.Get()));
        text += ",\"lengthButton\":" + Json(ScreenRectOf(ui->LengthButton.Get()));
        if (ui->moneyText) {
            text += ",\"moneyCounter\":" + Json(ScreenRectOf(ui->moneyText.Get()));
            text += ",\"moneyText\":" + Json(ui->moneyText->PlainText());
        }
    }
    // The tutorial hand as the player sees it: where it points and how large it is drawn.
    if (const GameObject* hand = world.ActiveScene().Find("Tutorial Hand")) {
        // The closing brace in the format ends the hand object opened below, so this piece has to
        // be appended last.
        char fields[96];
        std::snprintf(fields, sizeof fields, ",\"scale\":%.3f,\"shown\":%s}",
                      hand->transform().LocalScale().x,
                      hand->ActiveInHierarchy() ? "true" : "false");
        // The hand's position is used as screen pixels as it stands, without the camera projection
        // that the anchor and the pins go through.
        const Vec3 at = hand->transform().Position();
        text += ",\"hand\":{" + Fields({at.x, at.y}) + fields;
    }
    if (const auto* items = world.FindObjectOfType<ItemController>())
        text += ",\"tutorialStep\":" + std::to_string(items->TutorialIndex()) +
                std::string(",\"tutorialShown\":") +
                (game.GetGameData().HasTutorialShown ? "true" : "false");
    // The points that follow need the camera. Without one the text ends here, so the dresses, the
    // coin value and the upgrades are left out too, though they need no projection.
    if (!Camera::Main())
        return text;
    if (const auto* anchor = world.FindObjectOfType<Anchor>()) {
        text += ",\"anchor\":" + Json(ScreenOf(anchor->transform().Position()));
        text += std::string(",\"attached\":") + (anchor->IsAttached() ? "true" : "false");
        if (anchor->_target)
            text += ",\"target\":" + Json(ScreenOf(anchor->_target->Position()));
    }
    const int pinLayer = Layers::NameToLayer("Pin");
    text += ",\"pins\":[";
    for (const auto& object : world.ActiveScene().Objects()) {
        // Pins are picked by layer, and inactive ones are skipped.
        if (object->Layer() != pinLayer || !object->ActiveInHierarchy())
            continue;
        if (text.back() != '[')
            text += ',';
        text += Json(ScreenOf(object->transform().Position()));
    }
    text += "]";
    if (const auto* dresses = world.FindObjectOfType<DressController>()) {
        int riding = 0;
        // An empty reference counts in the total but not as riding: five entries, of which one is
        // empty and two wait, give "dresses":5 and "riding":2.
        for (const Ref<Dress>& dress : dresses->Dresses())
            riding += dress && !dresses->IsWaiting(*dress) ? 1 : 0;
        text += ",\"dresses\":" + std::to_string(dresses->Dresses().size()) +
                ",\"riding\":" + std::to_string(riding);
        // What the upgrades set: the line's normal speed and period, a new dress's price.
        char line[96];
        std::snprintf(line, sizeof line, ",\"dressSpeed\":%.4f,\"spawnPeriod\":%.4f",
                      dresses->NormalSpeed(), dresses->SpawnPeriod());
        text += line + std::string(",\"dressPrice\":") + std::to_string(dresses->_dressPrice);
    }
    if (const Ref<MoneyParticleController> coins = MoneyParticleController::Instance()) {
        char value[48];
        std::snprintf(value, sizeof value, ",\"coinValue\":%.4f", coins->coinValue);
        text += value;
    }
    text += ",\"upgrades\":{";
    for (const auto& [name, tier] : data.UpgradeData) {
        if (text.back() != '{')
            text += ',';
        text += Json(name) + ":" + std::to_string(tier);
    }
    text += "}";
    return text;
}

// {"scene":"Game","money":120,...}: see ExposeGameState.
std::string StateText(Engine& engine) {
    // The lookups below, such as Camera::Main() and GameController::Instance(), take no engine, so
    // the scope is opened before them.
    const Engine::Scope scope(engine);
    World& world = engine.world();
    const auto& scenes = world.LoadedScenes();
    std::string text = "{\"scene\":" + Json(scenes.empty() ? "" : scenes.back()->Name());
    text += ",\"drawCalls\":" + std::to_string(engine.renderer().LastFrame().DrawCalls());
    // Sixteen hex digits and the terminating zero. The hash goes out as a string because a
    // JavaScript number holds integers exactly only up to 2^53; a hash of 0x2a is padded to
    // 000000000000002a.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(CurrentStateHash()));
    text += ",\"stateHash\":\"" + std::string(hash) + "\"";
    text += ",\"frames\":" +
            std::to_string(engine.recorder() ? engine.recorder()->replay().frames.size() : 0);
    text += ",\"frame\":" + std::to_string(engine.time().FrameCount());
    text += ",\"storageNotice\":" + Json(engine.application().StorageNotice());
    if (const auto* loading = world.FindObjectOfType<LoadingScene>()) {
        if (loading->fillBar)
            text += ",\"loadingBar\":" + Json(ScreenRectOf(loading->fillBar.Get())) +
                    ",\"loaded\":" + std::to_string(loading->fillBar->FillAmount());
        // Where the damaged-data screen's title shows, once it shows.
        const GameObject* damaged = loading->damagedDataScreen.Get();
        // The first Text found under the screen is taken as its title; with none, the rectangle is
        // the default one.
        if (damaged && damaged->ActiveInHierarchy()) {
            const std::vector<Text*> texts = damaged->GetComponentsInChildren<Text>();
            text += ",\"damagedData\":" + Json(ScreenRectOf(texts.empty() ? nullptr : texts[0]));
        }
    }
    if (const Ref<GameController> game = GameController::Instance())
        text += GameText(world, *game);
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
    // A UI element's rectangle is already in screen pixels, so it is tried first and works without
    // a camera.
    if (const auto* rect = object->GetComponent<RectTransform>())
        return Json(rect->ScreenRect().Center());
    return Camera::Main() ? Json(ScreenOf(object->transform().Position())) : "{}";
}

}  // namespace

void ExposeGameState(Engine& engine) {
    // Set before the script is called, so that the exports already have their engine if the script
    // uses them at once.
    exposed = &engine;
    rr_expose_game_state();
    engine.application().SetFileOffer([](const std::string& name, std::vector<std::uint8_t> bytes) {
        rr_offer_download(name.c_str(), bytes.data(), bytes.size());
    });
}

}  // namespace rr::game

// The script writes a zero-terminated name here, at most 127 bytes, before it calls
// rr_screen_point, which reads up to the first zero.
extern "C" EMSCRIPTEN_KEEPALIVE char* rr_point_name() {
    return rr::game::pointName;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_screen_point() {
    static std::string text;
    text = rr::game::PointText(*rr::game::exposed, rr::game::pointName);
    return text.c_str();
}

namespace {
// Holds the last encoded replay, so that the pointer from rr_replay stays valid after it returns
// and rr_replay_size can report the matching length.
std::vector<std::uint8_t> replayBytes;
}

// Encodes the recording afresh on each call, which replaces the bytes handed out before. Without a
// recorder the result is empty, and its pointer must not be read.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* rr_replay() {
    rr::ReplayRecorder* recorder = rr::game::exposed->recorder();
    if (recorder) {
        const rr::Engine::Scope scope(*rr::game::exposed);
        // Stamped before the encoding below, so that the bytes include the stamp.
        recorder->StampLastFrame();
    }
    replayBytes = recorder ? recorder->replay().Encode() : std::vector<std::uint8_t>{};
    return replayBytes.data();
}

// Call it after rr_replay: it gives the length of that call's result, and zero before the first
// one.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t rr_replay_size() {
    return replayBytes.size();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_game_state() {
    static std::string text;
    text = rr::game::StateText(*rr::game::exposed);
    return text.c_str();
}
