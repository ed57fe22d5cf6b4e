#include "engine/app/Application.h"

#include <utility>

#ifndef RR_VERSION
#define RR_VERSION "0.1.0"
#endif

namespace rr::Application {
namespace {

struct Settings {
    std::string version = RR_VERSION;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    std::string dataPath = ".";
};

Settings& S() {
    static Settings settings;
    return settings;
}

}  // namespace

const std::string& Version() {
    return S().version;
}
void SetVersion(std::string version) {
    S().version = std::move(version);
}
int TargetFrameRate() {
    return S().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
int VSyncCount() {
    return S().vSyncCount;
}
void SetVSyncCount(int count) {
    S().vSyncCount = count;
}
const std::string& PersistentDataPath() {
    return S().dataPath;
}
void SetPersistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}

}  // namespace rr::Application
