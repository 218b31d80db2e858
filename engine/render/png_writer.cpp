#include "engine/render/png_writer.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

struct PngSink {
    std::FILE* file = nullptr;
    bool failed = false;
};

// stb's own file writer ignores short writes, so a full disk would pass for success; ours counts them.
void WriteChunk(void* context, void* data, int size) {
    auto* sink = static_cast<PngSink*>(context);
    if (sink->failed || size <= 0) return;
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != static_cast<std::size_t>(size)) {
        sink->failed = true;
    }
}

}  // namespace

bool WritePng(const std::string& path, const Bitmap& bitmap) {
    if (bitmap.empty()) {
        Log::Error("Cannot write PNG " + path + ": the picture is empty");
        return false;
    }
    if (bitmap.width() > INT_MAX / 4) {
        Log::Error("Cannot write PNG " + path + ": the picture is too wide");
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves a cut-off file
    // under the real name.
    const std::string temp = path + ".part";
    PngSink sink;
    sink.file = std::fopen(temp.c_str(), "wb");
    if (sink.file == nullptr) {
        Log::Error("Cannot write PNG " + path + ": " + std::strerror(errno));
        return false;
    }
    const int encoded = stbi_write_png_to_func(&WriteChunk, &sink, bitmap.width(), bitmap.height(), 4,
                                               bitmap.data(), bitmap.width() * 4);
    const bool closed = std::fclose(sink.file) == 0;
    if (encoded == 0 || sink.failed || !closed) {
        std::remove(temp.c_str());
        Log::Error("Cannot write PNG " + path + ": the file could not be written completely");
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        Log::Error("Cannot write PNG " + path + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
