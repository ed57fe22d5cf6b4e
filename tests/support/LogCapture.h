#pragma once
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace rr::test {

/// Every message written to the log while it lives.
class LogCapture {
public:
    struct Line {
        LogType type;
        std::string text;
    };

    LogCapture()
        : id_(Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
              lines.push_back({type, message});
          })) {}
    ~LogCapture() { Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The texts of every message, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines)
            texts.push_back(line.text);
        return texts;
    }
    /// The texts of the messages of one type, in order.
    std::vector<std::string> Of(LogType type) const {
        std::vector<std::string> texts;
        for (const Line& line : lines) {
            if (line.type == type)
                texts.push_back(line.text);
        }
        return texts;
    }
    /// How many messages had exactly this text.
    int Count(const std::string& text) const {
        int n = 0;
        for (const Line& line : lines)
            n += line.text == text ? 1 : 0;
        return n;
    }
    void Clear() { lines.clear(); }

    std::vector<Line> lines;

private:
    int id_;
};

/// Keeps the log off the terminal while it lives.
struct QuietLog {
    QuietLog() { Log::SetEcho(false); }
    ~QuietLog() { Log::SetEcho(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace rr::test
