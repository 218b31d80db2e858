/*
 * Parses a quest dialog's JSON text and logs the dialog's name, or an error when the text cannot
 * be parsed or names no dialog.
 */
#include "missions/dialog_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/json_reader.h"

namespace vc {

void DialogManager::StartDialog(std::string_view dialogJson) {
    engine::JsonValue dialog;
    std::string error;
    if (!engine::JsonReader::Parse(dialogJson, dialog, error)) {
        engine::Log::Error("DialogManager: unreadable dialog (" + error + ")");
        return;
    }
    const engine::JsonValue* name = dialog.Find("DialogName");
    // A name of another JSON type, such as a number, is rejected like a missing one.
    if (name == nullptr || !name->isString()) {
        engine::Log::Error("DialogManager: unreadable dialog (no \"DialogName\")");
        return;
    }
    engine::Log::Info("dialog: " + name->asString());
}

}  // namespace vc
