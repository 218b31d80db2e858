#pragma once
// QwestJson: the quest document, the one text form of a quest set. The root is {"$content":[quests],
// "$type":kListType}; every object is its members in declaration order followed by its tags. Tasks
// carry "$type" ("Game.GlobalComponent.Qwest." + the kind's name; a plain BaseTask none); quests,
// rewards and relation rewards are never tagged. Quests and tasks met more than once are written in
// full at their first place with "$id" and as {"$ref":id} after it, numbered from 0 in the order the
// writer meets them (the root list takes 0). Enumerations are member names, points {"x","y","z"},
// rotations {"x","y","z","w"}, empty references and empty id lists null, dialog texts strings.
#include <string>
#include <string_view>

namespace vc {

class QwestList;

namespace QwestJson {

inline constexpr std::string_view kListType =
    "System.Collections.Generic.List`1[[Game.GlobalComponent.Qwest.Qwest]]";
inline constexpr std::string_view kTypePrefix = "Game.GlobalComponent.Qwest.";

// Whole or nothing: on false `out` is untouched and `error` names the quest and member at fault.
// Links after reading point to the very objects of `out` (shared, never copies).
bool Read(std::string_view text, QwestList& out, std::string& error);

// Compact text; reads back into an equal set.
std::string Write(const QwestList& list);

}  // namespace QwestJson
}  // namespace vc
