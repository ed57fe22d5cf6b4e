#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rr {
class AsyncOperation;
}

namespace rr::game {

/// The boot scene's work: initialises the publisher SDK and, once it is ready, loads the game
/// scene in the background while the fill bar shows the progress and the label cycles "Loading"
/// with one to three dots.
class LoadingScene : public Component {
public:
    /// The build index of the game scene.
    static constexpr int kGameSceneBuildIndex = 1;
    /// What the application ends with after the game scene could not be loaded.
    static constexpr int kDamagedDataExitCode = 3;

    /// Waits for the SDK's ready callback and initialises the SDK.
    void OnCreate() override;
    /// Starts the dot routine, then the load routine.
    void OnSdkReady();
    /// The game scene is in place: the background loading priority goes back to normal.
    static void CompleteLoading(AsyncOperation& asyncOperation);

    // Authored.

    /// Shows the loading progress from 0 to 1.
    Ref<Image> fillBar;
    /// Shows "Loading" with one to three dots.
    Ref<Text> loadingText;
    /// Hidden until the game scene cannot be loaded: then it tells the player that the game's
    /// data is damaged, over everything else.
    Ref<GameObject> damagedDataScreen;

private:
    Routine LoadingText();
    Routine LoadMainScene();
    void ShowDamagedData();
};

}  // namespace rr::game
