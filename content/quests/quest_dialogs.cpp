/*
 * Turns a label and its spoken lines into one JSON text, by way of a tree of JsonValue objects
 * that lives only for the call.
 */
#include "content/quests/quest_dialogs.h"

#include <utility>

#include "engine/storage/json_value.h"
#include "engine/storage/json_writer.h"

namespace vc::QuestDialogs {

std::string Text(std::string_view label, std::initializer_list<DialogLine> lines) {
    using engine::JsonValue;
    JsonValue replics = JsonValue::Array();
    // Lines keep the order given. With none, "Replics" is still written, as an empty array.
    for (const DialogLine& line : lines) {
        JsonValue replica = JsonValue::Object();
        replica.Add("Actor", JsonValue::String(std::string(line.actor)));
        replica.Add("Replica", JsonValue::String(std::string(line.replica)));
        replics.Append(std::move(replica));
    }
    JsonValue dialog = JsonValue::Object();
    dialog.Add("DialogName", JsonValue::String(std::string(label)));
    dialog.Add("SaveDialog", JsonValue::Bool(false));
    // Moved in only after the loop has filled it; replics must not be used again.
    dialog.Add("Replics", std::move(replics));
    dialog.Add("$type", JsonValue::String(std::string(kDialogType)));
    return engine::JsonWriter::Write(dialog);
}

}  // namespace vc::QuestDialogs
