/*
 * Prints one trace line per quest step. Each method returns at once while the channel is off;
 * otherwise it takes the game time, escapes the quest's texts into stack buffers and prints.
 * Escape is what keeps a text with quotes or line breaks inside its field on a single line.
 */
#include "missions/quest_trace.h"

#include <array>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "missions/qwest.h"
#include "missions/tasks/base_task.h"
#include "missions/universal_reward.h"

namespace vc {
namespace {

constexpr TraceChannel kQuestTrace = TraceChannelNamed("quest");

// A quest text escaped for a line, on the stack.
class Escaped {
public:
    // Escape terminates the buffer, so c_str is valid even for an empty text.
    explicit Escaped(std::string_view text) { QuestTrace::Escape(buffer_, text); }
    const char* c_str() const { return buffer_.data(); }

private:
    // Holds 199 characters and the terminator; a longer text is cut in the trace line only.
    std::array<char, 200> buffer_{};
};

double Now() {
    return Time::time();
}

}  // namespace

bool QuestTrace::On() {
    return Trace::On(kQuestTrace);
}

std::size_t QuestTrace::Escape(std::span<char> out, std::string_view text) {
    // With no room even for the terminator, nothing is written.
    if (out.empty()) return 0;
    std::size_t length = 0;
    for (const char c : text) {
        char escaped[8] = {};
        // Where char is signed, bytes from 0x80 up are negative and would pass the control
        // character test below. As unsigned values they are copied unchanged, which keeps UTF-8
        // text readable.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                std::snprintf(escaped, sizeof escaped, "\\\"");
                break;
            case '\\':
                std::snprintf(escaped, sizeof escaped, "\\\\");
                break;
            case '\n':
                std::snprintf(escaped, sizeof escaped, "\\n");
                break;
            case '\r':
                std::snprintf(escaped, sizeof escaped, "\\r");
                break;
            case '\t':
                std::snprintf(escaped, sizeof escaped, "\\t");
                break;
            default:
                if (byte < 0x20)
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                else
                    escaped[0] = c;
        }
        const std::size_t size = std::char_traits<char>::length(escaped);
        // The >= keeps one place for the terminator. With an output of 4 and two characters
        // written, an escaped quote needs 2 more: 2 + 2 reaches 4, so the text ends after the two.
        if (length + size >= out.size()) break;  // never half an escape
        for (std::size_t i = 0; i < size; ++i) out[length++] = escaped[i];
    }
    out[length] = '\0';
    return length;
}

void QuestTrace::Placed(const Qwest& quest) {
    if (!On()) return;
    const Vector3 at = quest.StartPosition;
    // The temporary Escaped lives until the end of the whole statement, so its pointer stays valid
    // during Print. Storing c_str() in a variable first would leave it dangling.
    Trace::Print(kQuestTrace, "t=%.2f placed name=\"%s\" at=(%.2f,%.2f,%.2f)", Now(),
                 Escaped(quest.Name).c_str(), at.x, at.y, at.z);
}

void QuestTrace::Started(const Qwest& quest) {
    if (!On()) return;
    Trace::Print(kQuestTrace, "t=%.2f started name=\"%s\" timer=%.1f", Now(), Escaped(quest.Name).c_str(),
                 quest.TimerValue);
}

void QuestTrace::Task(const Qwest& quest, const BaseTask& task, std::string_view move) {
    if (!On()) return;
    const std::string_view kind = task.KindName();
    // A string_view need not be terminated, so kind and move are printed with an explicit length.
    Trace::Print(kQuestTrace, "t=%.2f task name=\"%s\" index=%d kind=%.*s move=%.*s text=\"%s\"", Now(),
                 Escaped(quest.Name).c_str(), quest.TaskIndex(&task), static_cast<int>(kind.size()),
                 kind.data(), static_cast<int>(move.size()), move.data(), Escaped(task.TaskText).c_str());
}

void QuestTrace::Completed(const Qwest& quest) {
    if (!On()) return;
    Trace::Print(kQuestTrace, "t=%.2f completed name=\"%s\"", Now(), Escaped(quest.Name).c_str());
}

void QuestTrace::Failed(const Qwest& quest) {
    if (!On()) return;
    Trace::Print(kQuestTrace, "t=%.2f failed name=\"%s\"", Now(), Escaped(quest.Name).c_str());
}

void QuestTrace::Saved(const Qwest& quest, int done) {
    if (!On()) return;
    Trace::Print(kQuestTrace, "t=%.2f saved name=\"%s\" done=%d", Now(), Escaped(quest.Name).c_str(), done);
}

void QuestTrace::Reward(const Qwest& quest, const PaidReward& paid) {
    if (!On()) return;
    Trace::Print(kQuestTrace, "t=%.2f reward name=\"%s\" money=%d gems=%d exp=%d item=%d", Now(),
                 Escaped(quest.Name).c_str(), paid.money, paid.gems, paid.exp, paid.item);
}

}  // namespace vc
