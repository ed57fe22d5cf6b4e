#include "game/debug/DebugInput.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/debug/IDebuggable.h"

namespace rr::game {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Rounds to the nearest integer, a half to the even neighbour; nothing outside int's range.
std::optional<int> RoundHalfToEven(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(rounded);
}

}  // namespace

void DebugInput::OnCreate() {
    if (_inputField)
        _inputField->onEndEdit.AddListener(*this, [this](const std::string&) { OnEndEdit(); });
    if (_placeHolderText && _debugTarget)
        _placeHolderText->text = _debugTarget->Name();
}

void DebugInput::OnEndEdit() {
    if (!_inputField || _inputField->text.empty())
        return;
    const std::optional<float> value = ParseNumber(_inputField->text);
    if (!value)
        return;
    try {
        Apply(*value);
    } catch (const std::exception&) {
        // A tuning script that fails on a value is the tuner's to see, not the log's.
    }
}

void DebugInput::Apply(float value) const {
    if (!_debugTarget)
        return;
    GameObject& target = *_debugTarget;
    if (auto* floats = target.GetComponent<IDebuggable<float>>())
        floats->SetValue(value);
    if (auto* ints = target.GetComponent<IDebuggable<int>>()) {
        const std::optional<int> rounded = RoundHalfToEven(value);
        if (!rounded)
            return;
        ints->SetValue(*rounded);
    }
    if (auto* flags = target.GetComponent<IDebuggable<bool>>())
        flags->SetValue(value != 0.0f);
}

std::optional<float> DebugInput::ParseNumber(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    // strtof reads the number format of the current locale, as the player's device writes it.
    const std::string number(text);
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace rr::game
