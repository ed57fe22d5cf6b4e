#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace rr {

/// The kind of a log message, as the log stream delivers it.
enum class LogType { Error, Assert, Warning, Log, Exception };

/// The one log of the game. Any thread may write to it; subscribers hear every message on the
/// thread that wrote it.
namespace Log {

using Subscriber =
    std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

/// Writes a message at information level.
void Info(std::string_view message);
/// Writes a message at warning level.
void Warning(std::string_view message);
/// Writes a message at error level.
void Error(std::string_view message);
/// Writes a caught exception (its message and nested causes).
void Exception(const std::exception& error);
/// Writes a message of any type; the others are shorthands of this.
void Write(LogType type, std::string_view message);

/// Adds a subscriber to the message stream; returns the id to unsubscribe with.
int Subscribe(Subscriber subscriber);
/// Removes a subscriber; unknown ids are ignored.
void Unsubscribe(int id);

/// Whether messages are echoed to standard error (on by default; quiet tests turn it off).
void SetEcho(bool echo);

/// The full text form of an exception: its message and the messages of its nested causes.
std::string Describe(const std::exception& error);

}  // namespace Log

/// Failures of background tasks whose result nobody waited for.
namespace UnobservedTaskFailures {

using Handler = std::function<void(const std::string& sender, const std::string& failure)>;

/// Adds a handler; returns the id to unsubscribe with.
int Subscribe(Handler handler);
void Unsubscribe(int id);
/// Reports a failure of a background task that nobody observed.
void Report(const std::string& sender, const std::exception& failure);

}  // namespace UnobservedTaskFailures

}  // namespace rr
