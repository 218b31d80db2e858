// Application: quit requests, links handed to the system browser, the data folder.
#include "engine/core/application.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"
#include "engine/storage/data_folder.h"

extern char** environ;

namespace engine {

namespace {

// Only web links go to the browser: a link is a setting or comes from content, and the opener would
// also run local files or other schemes.
bool IsWebLink(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The platform's opener gets the address as its one argument: no shell ever sees it.
void SpawnBrowser(const std::string& url) {
    // The opener's exit is not waited for; children are reaped by the system.
    signal(SIGCHLD, SIG_IGN);
    char opener[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
    if (rc != 0) Log::Error("Could not open the link in the browser (xdg-open failed to start): " + url);
}

}  // namespace

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->Quit();
}

bool Application::quitRequested() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr && rt->quitRequested();
}

void Application::OpenURL(std::string_view url) {
    if (RuntimeImpl* rt = RuntimeAccess::RtOrNull()) rt->lastOpenedURL = std::string(url);
    if (!IsWebLink(url)) {
        Log::Error("Refused to open a link that is not a web address: " + std::string(url));
        return;
    }
    // Headless runs (tests, servers) only record the link.
    if (!isHeadless()) SpawnBrowser(std::string(url));
}

const std::string& Application::lastOpenedURL() {
    static const std::string none;
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    return rt != nullptr ? rt->lastOpenedURL : none;
}

std::string Application::persistentDataPath() { return DataFolder::Path(); }

bool Application::isHeadless() {
    Runtime* rt = Runtime::Current();
    return rt == nullptr || rt->options().headless;
}

}  // namespace engine
