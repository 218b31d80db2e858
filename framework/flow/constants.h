#pragma once
// Constants: the scene and menu-state enumerations shared by the scene flow and the menu.
#include <string_view>

#include "framework/enum_member.h"

namespace vc {

struct Constants {
    // The member names are the scene names.
    enum class Scenes { Menu = 0, Game = 1, PerformanceDetecting = 2 };
    enum class MenuState { None = 0, Levels = 1 };

    static constexpr auto kSceneNames = MakeEnumNames<Scenes>({
        {"Menu", Scenes::Menu},
        {"Game", Scenes::Game},
        {"PerformanceDetecting", Scenes::PerformanceDetecting},
    });
    // The scene name of a member ("Menu", "Game", "PerformanceDetecting"); empty for other values.
    static constexpr std::string_view SceneName(Scenes scene) { return kSceneNames.Name(scene); }
};

}  // namespace vc
