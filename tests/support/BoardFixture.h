#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Item.h"
#include "game/board/ItemController.h"
#include "game/board/Slot.h"
#include "game/core/GameController.h"
#include "game/core/SaveLoadController.h"
#include "game/scenes/DressModels.h"
#include "game/scenes/GameScene.h"
#include "game/ui/GoalDisplay.h"
#include "tests/support/TempDir.h"

namespace rr::test {

/// The real game scene on a player record of the test's choosing, with a phone-sized screen and
/// a finger that drags items. Slots are numbered as the board names them: "Slot 1" at the
/// bottom left, four to a row, three rows.
class BoardTest : public ::testing::Test {
protected:
    using GameData = game::GameData;
    using ItemData = game::ItemData;
    using ItemType = game::ItemType;

    BoardTest() {
        Log::SetEcho(false);
        engine.application().SetPersistentDataPath(dir.Path().string());
        engine.random().Seed(7);
        game::RegisterDressModels(engine.templates());
        engine.scenes().Register(1, "Game", [](Scene& scene) {
            game::GameSceneContent content;
            game::BuildGameScene(scene, content);
        });
    }
    ~BoardTest() override { Log::SetEcho(true); }

    /// Saves `record` as the player's file (none: the game starts on a fresh record) and loads
    /// the game scene; its first frame has not run yet.
    void Load(const std::optional<GameData>& record = std::nullopt) {
        if (record)
            game::SaveLoadController::SaveData(&*record);
        engine.world().LoadScene(1);
        // The board's tests play the board: a level's goal met on the way ends nothing.
        if (GameObject* display = engine.world().ActiveScene().Find("GoalDisplay"))
            display->GetComponent<game::GoalDisplay>()->completeAtGoal = false;
    }
    /// Loads, then plays the two frames after which the board is restored and its label set.
    void Start(const std::optional<GameData>& record = std::nullopt) {
        Load(record);
        Frames(2);
    }

    void Frames(int count) { platform.RunFrames(count); }
    /// Long enough for every move of an item to arrive.
    void Settle() { Frames(60); }

    Scene& scene() { return engine.world().ActiveScene(); }
    GameObject& Find(const std::string& name) {
        GameObject* object = scene().Find(name);
        EXPECT_NE(object, nullptr) << "no object named " << name;
        return *object;
    }
    game::GameController& Game() { return *game::GameController::Instance(); }
    GameData& Record() { return Game().GetGameData(); }
    game::ItemController& Items() { return *scene().FindComponent<game::ItemController>(); }
    game::Slot& SlotNo(int number) {
        return *Find("Slot " + std::to_string(number)).GetComponent<game::Slot>();
    }
    /// The item a slot holds (nullptr when empty).
    game::Item* ItemIn(int slotNumber) { return SlotNo(slotNumber).Item().Get(); }
    std::vector<game::Item*> LiveItems() {
        std::vector<game::Item*> items;
        for (const Ref<game::Item>& item : Items().Items())
            items.push_back(item.Get());
        return items;
    }

    Button& BuyButton() { return *Find("Buy Button").GetComponent<Button>(); }
    std::string BuyLabel() { return Find("Buy Button Text").GetComponent<Text>()->text; }
    Color BuyColor() { return BuyButton().Graphic()->color; }
    /// A tap on the buy button: the finger goes down on it and lifts there.
    void Buy() { Tap(ScreenXY(BuyButton().gameObject())); }
    void Tap(Vec2 screenPoint) {
        platform.TouchDown(1, screenPoint);
        Frames(1);
        platform.TouchUp(1, screenPoint);
        Frames(1);
    }
    /// Where a UI element sits on the screen (under a screen canvas, positions are pixels).
    static Vec2 ScreenXY(const GameObject& element) {
        const Vec3 p = element.transform().Position();
        return {p.x, p.y};
    }

    /// A record holding these items and this much money.
    static GameData RecordWith(std::vector<ItemData> items, int money = 0) {
        GameData record;
        record.money = money;
        record.HasTutorialShown = true;
        for (const ItemData& item : items)
            record.ItemDatas.push_back(std::make_shared<ItemData>(item));
        return record;
    }
    /// A slot's world position (x from the left, y from the bottom row, in the board's plane).
    static Vec3 SlotPosition(int number) {
        const int index = number - 1;
        return {-1.5f + static_cast<float>(index % 4), static_cast<float>(index / 4), 0.0f};
    }

    Vec2 ScreenOf(Vec3 world) {
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    /// Puts the finger down on an item.
    void Press(const game::Item& item) {
        finger = ScreenOf(item.Position());
        platform.TouchDown(0, finger);
        Frames(1);
    }
    /// Moves the held item's finger over the board point `world`.
    void MoveOver(Vec3 world) {
        const Vec2 to = ScreenOf(world);
        platform.MoveFinger(0, finger, to, 5);
        finger = to;
    }
    void Lift() {
        platform.TouchUp(0, finger);
        Frames(1);
    }
    /// A whole drag of an item to a board point, and the frames for its move to end.
    void DragTo(const game::Item& item, Vec3 world) {
        Press(item);
        MoveOver(world);
        Lift();
        Settle();
    }

    // The folder outlives the engine: the game saves into it while it is torn down.
    TempDir dir;
    Engine engine;
    HeadlessPlatform platform{engine};
    Vec2 finger{0.0f};
};

}  // namespace rr::test
