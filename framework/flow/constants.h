#pragma once
// Constants: the scene and menu-state enumerations shared by the scene flow and the menu.
#include <string_view>

namespace vc {

struct Constants {
    // The member names are the scene names.
    enum class Scenes { Menu = 0, Game = 1, PerformanceDetecting = 2 };
    enum class MenuState { None = 0, Levels = 1 };

    // The scene name of a member ("Menu", "Game", "PerformanceDetecting"); empty for other values.
    static constexpr std::string_view SceneName(Scenes scene) {
        switch (scene) {
            case Scenes::Menu: return "Menu";
            case Scenes::Game: return "Game";
            case Scenes::PerformanceDetecting: return "PerformanceDetecting";
        }
        return {};
    }
};

}  // namespace vc
