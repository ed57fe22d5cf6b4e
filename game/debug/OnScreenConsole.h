#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/log/LogInbox.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace rr {
class RectTransform;
class Text;
}  // namespace rr

namespace rr::game {

/// The debug console on the screen: every message of the log and every unobserved failure of a
/// background task, coloured by severity, newest on top, up to a limit. Messages of any thread
/// wait in an inbox that the console empties each frame, so the list, the text and the content
/// size change on the main thread only. Keep it on an object that stays active: hiding the
/// console hides its panel, not this component.
class OnScreenConsole : public Singleton<OnScreenConsole> {
public:
    /// The console text, rich text.
    Ref<Text> _text;
    /// The scroll content; its height follows the text.
    Ref<RectTransform> _content;
    /// Most entries kept.
    int _maxLogs = 100;
    /// Appends each log message's stack trace in small type.
    bool _showStackTrace = false;
    bool _showLogs = true;
    bool _showWarningss = true;
    /// Errors, assertions and exceptions.
    bool _showErrors = true;
    /// Height of one rendered line of the text in the content's units.
    float lineHeight = 11.0f;

    /// The entries, newest first.
    const std::deque<std::string>& Logs() const { return _logs; }
    /// Empties the console; the content keeps its height until the next entry.
    void Clear();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                              LogType type);
    void OnUnhandledError(const std::string& sender, const std::string& failure);
    void AddToLogs(std::string log);
    void ShowLogs();
    Routine UpdateContentSize();

    std::deque<std::string> _logs;
    std::unique_ptr<LogInbox> _inbox;
    bool _changed = false;
};

}  // namespace rr::game
