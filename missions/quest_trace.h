#pragma once
// QuestTrace: the "quest" trace channel (`--trace quest`): one stdout line for each step of a quest,
// printed at once, with `t` the game time (2 decimals) and texts JSON-escaped. The lines:
//
// clang-format off
//   trace quest t=<t> placed name="<Name>" at=(<x>,<y>,<z>)       (start trigger placed at StartPosition)
//   trace quest t=<t> started name="<Name>" timer=<TimerValue, 1 decimal>
//   trace quest t=<t> task name="<Name>" index=<i> kind=<KindName> move=<first|next|back|jump> text="<TaskText>"
//   trace quest t=<t> completed name="<Name>"
//   trace quest t=<t> failed name="<Name>"
//   trace quest t=<t> saved name="<Name>" done=<entries in the stored quest status>
//   trace quest t=<t> reward name="<Name>" money=<m> gems=<g> exp=<e> item=<item ID or 0>
// clang-format on
//
// `index` counts from 0 in the quest's TasksList (-1 for a task outside it); the reward fields are what
// was paid. Every call is one flag read while the channel is off; lines are built on the stack.
#include <cstddef>
#include <span>
#include <string_view>

namespace vc {

class Qwest;
class BaseTask;
struct PaidReward;

class QuestTrace {
public:
    static bool On();

    static void Placed(const Qwest& quest);
    static void Started(const Qwest& quest);
    static void Task(const Qwest& quest, const BaseTask& task, std::string_view move);
    static void Completed(const Qwest& quest);
    static void Failed(const Qwest& quest);
    static void Saved(const Qwest& quest, int done);
    static void Reward(const Qwest& quest, const PaidReward& paid);

    // `text` as the inside of a JSON string into `out` (always terminated, cut to fit); its length.
    static std::size_t Escape(std::span<char> out, std::string_view text);
};

}  // namespace vc
