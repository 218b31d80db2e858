// vantage_quests [--out FILE]: writes the built-in quests (NewLevel) as quest data, the text the game
// scene reads (content/data/QwestData.json unless told otherwise).
#include <cstdio>
#include <string>
#include <string_view>

#include "content/quests/new_level.h"
#include "engine/storage/text_file.h"
#include "missions/qwest_json.h"
#include "missions/qwest_list.h"

int main(int argc, char** argv) {
    std::string path = vc::NewLevel::BundledDataPath();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            path = argv[++i];
        } else {
            std::fprintf(stderr, "usage: vantage_quests [--out FILE]\n");
            return 2;
        }
    }
    const vc::QwestList quests = vc::NewLevel::GetNewLevels();
    const std::string text = vc::QwestJson::Write(quests);
    if (!engine::TextFile::WriteAll(path, text)) return 1;
    std::printf("wrote %zu quests (%zu tasks) to %s\n", quests.size(), quests.OwnedTasks().size(),
                path.c_str());
    return 0;
}
