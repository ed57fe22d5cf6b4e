#include "engine/platform/web/WebPlatform.h"

int main() {
    rr::WebPlatform platform;
    platform.Run([](float) {});
    return 0;
}
