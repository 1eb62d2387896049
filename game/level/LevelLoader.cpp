/*
 * Two entries, the ready message and Play, lead into one coroutine, LoadLevel, which waits out the
 * fade, moves the counter if needed and requests the scene. After Hold the message does nothing
 * until Play clears _held, while _loading keeps Play from starting a second coroutine. Hold stops
 * the coroutine and resets the overlay, so a later Play begins the fade afresh.
 */
#include "game/level/LevelLoader.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/level/LevelCounter.h"
#include "game/level/LevelManager.h"

#include <fmt/format.h>

namespace game {

void LevelLoader::Awake() {
    // Saved may repair the stored counter and write it back. With 10 scenes, a saved 12 shows as
    // 12 - 2 * 1 = 10.
    int shown = LevelCounter::HasSaved()
                    ? LevelCounter::Displayed(LevelCounter::Saved(0), LevelCounter::SceneCount())
                    : 1;
    if (ShowLevel && LvlTxt) LvlTxt->SetText(fmt::format("Level {}", shown));
    Messenger<int>::AddListener(Message::LoadLevelFromLaunchingApp,
                                Callback<int>(this, &LevelLoader::LoadLevelFromLaunchingApp));
}

void LevelLoader::OnDestroy() {
    Messenger<int>::RemoveListener(Message::LoadLevelFromLaunchingApp,
                                   Callback<int>(this, &LevelLoader::LoadLevelFromLaunchingApp));
}

void LevelLoader::LoadLevelFromLaunchingApp(int levelIndex) {
    if (!_held) StartCoroutine(LoadLevel(levelIndex));
}

void LevelLoader::Play() {
    _held = false;
    if (_loading) return;
    const int level = LevelCounter::HasSaved() ? LevelCounter::Saved(0) : 0;
    // LoadLevel works out its step from the manager's Level when there is one, so it must match
    // the counter passed in.
    if (LevelManager* manager = LevelManager::instance.Get()) manager->Level = level;
    StartCoroutine(LoadLevel(level));
}

void LevelLoader::Hold() {
    StopAllCoroutines();
    // The stopped coroutine cannot clear this itself, and left true it would make the next Play
    // return early.
    _loading = false;
    _held = true;
    if (!transition) return;
    transition->Play("Idle");
    if (auto* overlay = transition->GetComponent<engine::Panel>()) overlay->Alpha = 0;
}

engine::Routine LevelLoader::LoadLevel(int levelIndex) {
    _loading = true;
    if (transition) transition->Play("CrossFade_Start");
    co_await engine::WaitForSeconds{TransitionTime};

    int sceneCount = LevelCounter::SceneCount();
    // The level manager's counter decides; in the normal flow it equals levelIndex.
    LevelManager* manager = LevelManager::instance.Get();
    int level = manager ? manager->Level : levelIndex;
    // With 10 scenes, 0 steps by 1 to scene 1, and 20 steps by 2 to 22, which is scene 2; 7 gives
    // step 0 and nothing is saved.
    if (int step = LevelCounter::SkipLaunchSceneAtLaunch(level, sceneCount) - level; step != 0) {
        if (manager) manager->Level += step;
        levelIndex += step;
        // Saved before the load is requested, so the stored counter already names the level about
        // to be played.
        LevelCounter::Save(levelIndex);
    }
    engine::Engine::Current().Scenes().LoadScene(LevelCounter::SceneOf(levelIndex, sceneCount));
}

void LevelLoader::Register(engine::TypeRegistry& types) {
    types.Component<LevelLoader>("LevelLoader")
        .Field("transition", &LevelLoader::transition)
        .Field("TransitionTime", &LevelLoader::TransitionTime)
        .Field("LvlTxt", &LevelLoader::LvlTxt)
        .Field("ShowLevel", &LevelLoader::ShowLevel)
        .Method("LoadLevelFromLaunchingApp", &LevelLoader::LoadLevelFromLaunchingApp)
        .Method("Play", &LevelLoader::Play)
        .Method("Hold", &LevelLoader::Hold);
}

}  // namespace game
