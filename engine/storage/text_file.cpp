/*
 * Reads and replaces whole files, and finds bundled resources by name under one process-wide root.
 * The resource lookup builds on the existence test and the whole-file read, so a missing resource
 * returns false without a log line, while one that exists but cannot be read is logged. The root
 * is shared state behind a mutex; file access itself takes no lock.
 */
#include "engine/storage/text_file.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& Root() {
    static std::string root;
    return root;
}

}  // namespace

bool TextFile::ReadAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("TextFile: cannot open " + path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("TextFile: cannot read " + path);
        return false;
    }
    // Assigned only after a complete read, so on failure the caller's string keeps its old
    // content.
    out = std::move(text);
    return true;
}

bool TextFile::WriteAll(const std::string& path, std::string_view text) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target(path);
    // A failure here is not tested: without the folder, opening the temporary file fails and is
    // reported below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            Log::Error("TextFile: cannot write " + temporary);
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        Log::Error("TextFile: cannot replace " + path + ": " + error.message());
        // Must follow the log line, because this call overwrites error.
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool TextFile::Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void TextFile::SetResourceRoot(std::string root) {
    std::lock_guard<std::mutex> lock(RootMutex());
    Root() = std::move(root);
}

std::string TextFile::ResourceRoot() {
    std::lock_guard<std::mutex> lock(RootMutex());
    return Root();
}

bool TextFile::LoadResource(std::string_view name, std::string& out) {
    const std::string base = ResourceRoot() + "/" + std::string(name);
    // "notes.v2" counts as having the extension ".v2", so only that exact name is tried; "notes"
    // tries "notes", "notes.json", then "notes.txt".
    if (std::filesystem::path(std::string(name)).has_extension()) {
        if (!Exists(base)) return false;
        return ReadAll(base, out);
    }
    for (const char* extension : {"", ".json", ".txt"}) {
        std::string path = base + extension;
        if (Exists(path)) return ReadAll(path, out);
    }
    return false;
}

}  // namespace engine
