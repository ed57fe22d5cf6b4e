#include "game/core/LoadingScene.h"

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/SceneLoader.h"
#include "engine/sdk/PublisherSdk.h"

namespace rr::game {

void LoadingScene::OnCreate() {
    PublisherSdk& sdk = Engine::Current().sdk();
    sdk.AddReadyListener(*this, [this] { OnSdkReady(); });
    sdk.Initialize();
}

void LoadingScene::OnSdkReady() {
    StartRoutine(LoadingText());
    StartRoutine(LoadMainScene());
}

Routine LoadingScene::LoadingText() {
    int x = 0;
    while (true) {
        co_await WaitSeconds(0.5f);
        x = x < 2 ? x + 1 : 0;
        if (loadingText)
            loadingText->text = "Loading" + std::string(static_cast<std::size_t>(x + 1), '.');
    }
}

Routine LoadingScene::LoadMainScene() {
    SceneLoader& loader = Engine::Current().sceneLoader();
    loader.SetBackgroundLoadingPriority(ThreadPriority::High);
    const std::shared_ptr<AsyncOperation> load = loader.LoadSceneAsync(kGameSceneBuildIndex);
    if (!load)
        co_return;  // the loader has said why
    // Not bound to this component: the load completes after the game scene replaced it.
    load->AddCompletedListener(&LoadingScene::CompleteLoading);
    // A load that fails leaves this scene in place: the loader has logged why, and the
    // player is told.
    load->AddCompletedListener(*this, [this](AsyncOperation& done) {
        if (done.Error())
            ShowDamagedData();
    });
    while (load->Progress() < 1.0f && !load->IsDone()) {
        if (fillBar)
            fillBar->SetFillAmount(load->Progress());
        co_await EndOfFrame();
    }
}

void LoadingScene::ShowDamagedData() {
    if (damagedDataScreen)
        damagedDataScreen->SetActive(true);
    Engine::Current().application().SetExitCode(kDamagedDataExitCode);
}

void LoadingScene::CompleteLoading(AsyncOperation&) {
    Engine::Current().sceneLoader().SetBackgroundLoadingPriority(ThreadPriority::Normal);
}

}  // namespace rr::game
