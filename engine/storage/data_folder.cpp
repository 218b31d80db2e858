#include "engine/storage/data_folder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& OverridePath() {
    static std::string path;
    return path;
}

// The folder whose creation failed last, so the failure is logged once, not at every use.
std::string& ReportedPath() {
    static std::string path;
    return path;
}

std::atomic<int> generation{0};

}  // namespace

std::string DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] != '\0') return std::string(xdg) + "/vantage-city";
    const char* home = std::getenv("HOME");
    // Without a home the working folder still gives the game somewhere to keep its save.
    std::string base = (home != nullptr && home[0] != '\0') ? std::string(home) : std::string(".");
    return base + "/.local/share/vantage-city";
}

std::string DataFolder::Path() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(FolderMutex());
        path = OverridePath().empty() ? DefaultPath() : OverridePath();
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    std::lock_guard<std::mutex> lock(FolderMutex());
    if (!error) {
        ReportedPath().clear();
    } else if (ReportedPath() != path) {
        ReportedPath() = path;
        Log::Error("DataFolder: cannot create " + path + ": " + error.message());
    }
    return path;
}

void DataFolder::SetPath(std::string path) {
    std::lock_guard<std::mutex> lock(FolderMutex());
    OverridePath() = std::move(path);
    generation.fetch_add(1);
}

int DataFolder::Generation() { return generation.load(); }

}  // namespace engine
