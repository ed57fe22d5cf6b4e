/*
 * Passes log messages and unobserved task failures to subscribers, through two separate lists
 * built on one locked template. The shorthands end in Write, which echoes to stderr, takes a stack
 * trace, then calls the subscribers on the writing thread in the order they were added. Exceptions
 * become text in Describe, outermost cause first. Ids are counted per list, so an id works only
 * with the Unsubscribe of its own namespace.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace rr {
namespace {

template <typename Fn>
struct Subscribers {
    std::mutex mutex;
    std::vector<std::pair<int, Fn>> list;
    int nextId = 1;

    int Add(Fn fn) {
        std::lock_guard lock(mutex);
        list.emplace_back(nextId, std::move(fn));
        return nextId++;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex);
        std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
    }
    // Calls over a copy so that a subscriber may unsubscribe itself (or log) while called.
    template <typename... Args>
    void Call(const Args&... args) {
        // The lock is released before the calls, since std::mutex is not recursive and a
        // subscriber may come back here. One removed meanwhile can still be called from this copy,
        // so what it captures must outlive that call.
        std::vector<std::pair<int, Fn>> copy;
        {
            std::lock_guard lock(mutex);
            copy = list;
        }
        for (auto& entry : copy)
            entry.second(args...);
    }
};

// Built on first use, so even a static initialiser elsewhere can log.
Subscribers<Log::Subscriber>& LogSubscribers() {
    static Subscribers<Log::Subscriber> s;
    return s;
}

Subscribers<UnobservedTaskFailures::Handler>& TaskSubscribers() {
    static Subscribers<UnobservedTaskFailures::Handler> s;
    return s;
}

// Atomic because any thread may read it in Write while another calls SetEcho.
std::atomic<bool> echo{true};

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "error: ";
        case LogType::Assert:
            return "assert: ";
        case LogType::Warning:
            return "warning: ";
        case LogType::Log:
            return "";
        case LogType::Exception:
            return "exception: ";
    }
    return "";
}

// The call stack of the writer, one frame a line; only errors pay for it.
std::string StackTrace(LogType type) {
#if defined(__GLIBC__)
    if (type == LogType::Log || type == LogType::Warning)
        return {};
    void* frames[32];
    const int count = backtrace(frames, 32);
    // The names come as one malloc'd block, so a single free releases them all; null on failure
    // gives an empty trace.
    std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames, count), std::free);
    std::string text;
    for (int i = 2; names && i < count; ++i) {  // skip Write and StackTrace themselves
        text += names.get()[i];
        text += '\n';
    }
    return text;
#else
    (void)type;
    return {};
#endif
}

void AppendNested(std::string& text, const std::exception& error) {
    try {
        // Returns quietly when nothing is nested, which ends the recursion. "load" wrapping "open"
        // reads "load ---> open"; a cause that is not a std::exception ends the chain.
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        text += " ---> ";
        text += inner.what();
        AppendNested(text, inner);
    } catch (...) {
        text += " ---> unknown failure";
    }
}

}  // namespace

namespace Log {

void Write(LogType type, std::string_view message) {
    // A string_view need not end in a null, which %s relies on.
    const std::string text(message);
    if (echo)
        std::fprintf(stderr, "%s%s\n", Prefix(type), text.c_str());
    LogSubscribers().Call(text, StackTrace(type), type);
}

void Info(std::string_view message) {
    Write(LogType::Log, message);
}
void Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Error(std::string_view message) {
    Write(LogType::Error, message);
}
void Exception(const std::exception& error) {
    Write(LogType::Exception, Describe(error));
}

int Subscribe(Subscriber subscriber) {
    return LogSubscribers().Add(std::move(subscriber));
}
void Unsubscribe(int id) {
    LogSubscribers().Remove(id);
}

void SetEcho(bool on) {
    echo = on;
}

std::string Describe(const std::exception& error) {
    std::string text = error.what();
    AppendNested(text, error);
    return text;
}

}  // namespace Log

namespace UnobservedTaskFailures {

int Subscribe(Handler handler) {
    return TaskSubscribers().Add(std::move(handler));
}
void Unsubscribe(int id) {
    TaskSubscribers().Remove(id);
}
void Report(const std::string& sender, const std::exception& failure) {
    TaskSubscribers().Call(sender, Log::Describe(failure));
}

}  // namespace UnobservedTaskFailures

}  // namespace rr
