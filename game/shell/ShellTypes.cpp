/*
 * Registers the shell's components, the menus as well as the music player and the launch screen's
 * decorations, by handing the one registry to the Register function of each class.
 */
#include "game/shell/ShellTypes.h"

#include "game/shell/LaunchMenu.h"
#include "game/shell/LevelSelect.h"
#include "game/shell/MusicPlayer.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/SettingsMenu.h"
#include "game/shell/TitleCamera.h"
#include "game/shell/TitleMarcher.h"

namespace game {

// A new shell component needs its own line here.
void RegisterShellTypes(engine::TypeRegistry& types) {
    SettingsMenu::Register(types);
    PauseMenu::Register(types);
    LaunchMenu::Register(types);
    LevelSelect::Register(types);
    MusicPlayer::Register(types);
    TitleCamera::Register(types);
    TitleMarcher::Register(types);
}

}  // namespace game
