#pragma once
// PNG files from bitmaps (screenshots).
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

// Writes the bitmap as an RGBA PNG, replacing any file of that name. Failures (an empty bitmap, a
// folder that does not exist, a full disk) are logged as errors and return false.
bool WritePng(const std::string& path, const Bitmap& bitmap);

}  // namespace engine
