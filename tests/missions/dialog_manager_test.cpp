// Dialogs are logged by their name; text that is no dialog is logged as unreadable.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "missions/dialog_manager.h"

namespace vc {
namespace {

TEST(Dialogs, StartingADialogLogsItsName) {
    engine::LogCapture log;
    DialogManager::StartDialog(
        R"({"DialogName":"Meet bro","SaveDialog":false,"Replics":[{"Actor":"Bro","Replica":"Hey"}]})");
    EXPECT_EQ(log.Count("dialog: Meet bro"), 1);

    for (const char* bad : {"Meet bro", "{\"Replics\":[]}", "{\"DialogName\":3}"}) {
        log.Clear();
        DialogManager::StartDialog(bad);
        EXPECT_TRUE(log.Contains("unreadable dialog")) << bad;
        EXPECT_FALSE(log.Contains("dialog: ")) << bad;
    }
}

}  // namespace
}  // namespace vc
