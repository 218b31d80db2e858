/*
 * Lists the existing copies of a map file and reads them in turn until one yields a road map.
 * Refusals are collected in the result instead of being logged, so the reading step can run on a
 * worker and LogMessages can report them afterwards.
 */
#include "world/roads/road_map_file.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/text_file.h"

namespace vc {
namespace {

// Reads without logging: a worker touches nothing outside its own result, not even the log, which
// may already be gone when the process ends with a read still running.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

std::vector<std::string> RoadMapFile::Candidates(const std::string& name) {
    std::vector<std::string> paths;
    if (name.empty()) return paths;
    // A name with a slash is tried only as given, with no fallback to the two folders.
    if (name.find('/') != std::string::npos) {
        if (engine::TextFile::Exists(name)) paths.push_back(name);
        return paths;
    }
    for (std::string path :
         {engine::DataFolder::Path() + "/" + name, std::string(VANTAGE_CONTENT_DIR) + "/data/" + name})
        if (engine::TextFile::Exists(path)) paths.push_back(std::move(path));
    return paths;
}

RoadMapFile RoadMapFile::Read(std::vector<std::string> candidates) {
    RoadMapFile file;
    file.candidates = std::move(candidates);
    // Stops at the first copy that loads. A refused copy leaves `data` untouched, so the next one
    // starts from empty records.
    for (size_t i = 0; i < file.candidates.size() && !file.loaded; ++i) {
        const std::string& path = file.candidates[i];
        // Decides the wording: with two candidates, a failure of the first announces the fallback
        // and a failure of the second announces no traffic.
        const bool last = i + 1 == file.candidates.size();
        std::string text, error;
        if (!ReadText(path, text))
            error = path + ": the file cannot be read";
        else if (RoadMapData::Read(text, path, file.data, error))
            file.loaded = true;
        if (file.loaded) {
            file.path = path;
        } else {
            file.errors.push_back(last ? "Road map rejected, no traffic on it: " + error
                                       : "Road map rejected, the bundled one is used instead: " + error);
        }
    }
    return file;
}

void RoadMapFile::LogMessages() const {
    for (const std::string& line : errors) engine::Log::Error(line);
    for (const std::string& line : data.droppedLinks) engine::Log::Error(line);
}

}  // namespace vc
