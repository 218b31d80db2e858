// Application: quit requests and recorded links.
#include "engine/core/application.h"

#include "engine/core/runtime_impl.h"
#include "engine/storage/data_folder.h"

namespace engine {

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->Quit();
}

bool Application::quitRequested() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr && rt->quitRequested();
}

void Application::OpenURL(std::string_view url) {
    if (RuntimeImpl* rt = RuntimeAccess::RtOrNull()) rt->lastOpenedURL = std::string(url);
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
