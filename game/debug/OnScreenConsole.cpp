/*
 * Shows log messages and background task failures in a scrolling label. OnFrame drains the inbox,
 * formats each entry and puts it at the front of a capped list, then rebuilds the label if
 * anything was added. Each rebuild also starts a routine that later fits the content's height to
 * the line count.
 */
#include "game/debug/OnScreenConsole.h"

#include <utility>
#include <variant>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rr::game {
namespace {

constexpr const char* kLogPrefix = "<color=white>LOG: </color>";
constexpr const char* kWarningPrefix = "<color=yellow>WARNING: </color>";
constexpr const char* kErrorPrefix = "<color=red>ERROR: </color>";

}  // namespace

void OnScreenConsole::OnCreate() {
    // Registration does not end this call for a duplicate: its object is handed to Destroy, yet it
    // still makes an inbox, which OnDestroyed releases.
    Singleton::OnCreate();
    _inbox = std::make_unique<LogInbox>();
}

void OnScreenConsole::OnDestroyed() {
    _inbox.reset();
}

void OnScreenConsole::OnFrame() {
    if (!_inbox)
        return;
    for (LogInbox::Entry& entry : _inbox->Take()) {
        if (const auto* message = std::get_if<LogInbox::Message>(&entry)) {
            OnLogMessageReceived(message->condition, message->stackTrace, message->type);
        } else {
            const auto& failure = std::get<LogInbox::TaskFailure>(entry);
            OnUnhandledError(failure.sender, failure.failure);
        }
    }
    // A burst of messages rebuilds the text once, not once per message.
    if (std::exchange(_changed, false))
        ShowLogs();
}

void OnScreenConsole::OnLogMessageReceived(const std::string& condition,
                                           const std::string& stackTrace, LogType type) {
    const std::string message =
        _showStackTrace ? condition + "\n<size=7>" + stackTrace + "</size>" : condition;
    switch (type) {
        case LogType::Warning:
            if (_showWarningss)
                AddToLogs(kWarningPrefix + message);
            break;
        case LogType::Log:
            if (_showLogs)
                AddToLogs(kLogPrefix + message);
            break;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception:
            if (_showErrors)
                AddToLogs(kErrorPrefix + message);
            break;
    }
}

// Task failures bypass the _show flags, so they appear even with _showErrors off.
void OnScreenConsole::OnUnhandledError(const std::string& sender, const std::string& failure) {
    AddToLogs(kErrorPrefix + sender + ": " + failure);
}

void OnScreenConsole::AddToLogs(std::string log) {
    _logs.push_front(std::move(log));
    // One removal per entry: a limit lowered while running is reached step by step.
    if (static_cast<int>(_logs.size()) > _maxLogs)
        _logs.pop_back();
    _changed = true;
}

void OnScreenConsole::ShowLogs() {
    if (_text) {
        std::string text;
        for (const std::string& log : _logs) {
            // Comparing addresses rather than texts finds the first entry even when several
            // messages are identical.
            if (&log != &_logs.front())
                text += '\n';
            text += log;
        }
        _text->text = std::move(text);
    }
    StartRoutine(UpdateContentSize());
}

// The label is measured only after two frame ends, so it is read as it stands then, and both
// references are checked after the wait because they may have gone meanwhile.
Routine OnScreenConsole::UpdateContentSize() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    if (!_text || !_content)
        co_return;
    const float height = static_cast<float>(_text->LineCount()) * lineHeight;
    const Vec2 delta = _content->SizeDelta();
    // Changes the size delta by the missing height instead of setting it outright, as the delta
    // can differ from the real size. With 12 lines of 11 units, a height of 110 and a delta of 20,
    // the new delta is 42.
    _content->SetSizeDelta({delta.x, delta.y + height - _content->Size().y});
}

// Entries still waiting in the inbox are not dropped; they appear on the next frame.
void OnScreenConsole::Clear() {
    _logs.clear();
    if (_text)
        _text->text.clear();
}

}  // namespace rr::game
