#pragma once
// DialogManager: plays the quests' dialogs, given as dialog JSON text ({"DialogName", "SaveDialog",
// "Replics": [{"Actor", "Replica"}]}). For now a dialog is only logged by its name; the panel comes
// later.
#include <string_view>

namespace vc {

class DialogManager {
public:
    DialogManager() = delete;

    // Logs "dialog: " + the dialog's name; a text that is no dialog is logged as unreadable.
    static void StartDialog(std::string_view dialogJson);
};

}  // namespace vc
