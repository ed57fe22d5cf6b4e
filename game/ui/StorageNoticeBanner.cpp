/*
 * Polls the application's storage notice each frame and redraws the banner only when the words
 * differ from those last shown.
 */
#include "game/ui/StorageNoticeBanner.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace rr::game {

// Draws without comparing: `_shown` starts empty, so OnFrame would take an empty first notice as
// unchanged and leave the banner as authored.
void StorageNoticeBanner::OnFirstFrame() {
    Show(Engine::Current().application().StorageNotice());
}

void StorageNoticeBanner::OnFrame() {
    const std::string& notice = Engine::Current().application().StorageNotice();
    if (notice != _shown)
        Show(notice);
}

void StorageNoticeBanner::Show(const std::string& notice) {
    _shown = notice;
    if (text)
        text->text = notice;
    if (banner)
        banner->SetActive(!notice.empty());
}

}  // namespace rr::game
