#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/nrbf/Graph.h"
#include "game/core/GameData.h"

namespace rr::test {

inline std::string FixturePath(const std::string& name) {
    return std::string(RR_FIXTURES_DIR) + "/" + name;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

/// A record with something in every kind of field: two items (with -0 and a NaN payload among
/// their coordinates), an upgrade, one level in each event list.
inline game::GameData SampleRecord() {
    game::GameData data;
    data.money = -5;
    data.playerName = "Zoë";
    data.version = "1.2.3";
    data.level = 4;
    data.hapticMuted = true;
    data.AttemptCount = 2;
    data.UpgradeData["Speed"] = 3;
    data.ItemDatas.push_back(
        std::make_shared<game::ItemData>(game::ItemType::Multiplier, 3, Vec3{-0.0f, 1e-7f, 2.5f}));
    auto odd = std::make_shared<game::ItemData>(game::ItemType::Adder, 1, Vec3{1, 2, 3});
    const std::uint32_t nanBits = 0x7FC00123;
    std::memcpy(&odd->_pY, &nanBits, sizeof nanBits);
    data.ItemDatas.push_back(odd);
    data.ItemTypeIndex = 7;
    data.RopeLengthIndex = 1;
    data.HasTutorialShown = true;
    data.AddLevelEvent(4, game::GameData::EventType::Start);
    data.AddLevelEvent(3, game::GameData::EventType::End);
    data.AddLevelEvent(2, game::GameData::EventType::Fail);
    return data;
}

/// The object that a value refers to.
template <typename T>
T& Target(nrbf::Graph& graph, const nrbf::Value& value) {
    return std::get<T>(*graph.Find(std::get<nrbf::Ref>(value).id));
}

/// The object that a member of a class refers to.
template <typename T>
T& Target(nrbf::Graph& graph, const nrbf::ClassObject& object, std::string_view member) {
    return Target<T>(graph, *object.Find(member));
}

inline nrbf::ClassObject& Root(nrbf::Graph& graph) {
    return std::get<nrbf::ClassObject>(*graph.Find(graph.root));
}

inline nrbf::Value& MemberOf(nrbf::ClassObject& object, std::string_view name) {
    return *object.Find(name);
}

/// Gives one object a changed copy of its class layout.
template <typename Change>
void Relayout(nrbf::ClassObject& object, Change change) {
    auto layout = std::make_shared<nrbf::ClassLayout>(*object.layout);
    change(*layout);
    object.layout = std::move(layout);
}

}  // namespace rr::test
