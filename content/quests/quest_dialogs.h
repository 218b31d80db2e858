#pragma once
// QuestDialogs: the dialog texts the built-in quests carry, one dialog JSON text each
// ({"DialogName","SaveDialog","Replics":[{"Actor","Replica"}],"$type"}), written compactly.
#include <initializer_list>
#include <string>
#include <string_view>

namespace vc {

struct DialogLine {
    std::string_view actor;
    std::string_view replica;
};

namespace QuestDialogs {

inline constexpr std::string_view kDialogType = "Game.DialogSystem.Dialog";

std::string Text(std::string_view label, std::initializer_list<DialogLine> lines);

}  // namespace QuestDialogs
}  // namespace vc
