/*
 * Wraps the engine's whole-file calls, so that a reader gets an optional text and a writer gets
 * its target folder made first.
 */
#include "camera/config/io.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/text_file.h"

namespace vc {

std::optional<std::string> IO::ReadTextFile(const std::string& path) {
    if (!engine::TextFile::Exists(path)) return std::nullopt;
    std::string text;
    if (!engine::TextFile::ReadAll(path, text)) return std::nullopt;
    return text;
}

bool IO::WriteTextFile(const std::string& path, std::string_view text) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path, so there is no folder to create. A folder error is
    // logged, and the write's own result is still what is returned.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) engine::Log::Error("IO: cannot create the folder of " + path + ": " + ec.message());
    return engine::TextFile::WriteAll(path, text);
}

}  // namespace vc
