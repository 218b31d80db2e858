// Frame grabs and PNG files: the pixels written are the pixels read back.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/null_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"

using engine::Bitmap;
using engine::Color32;

namespace {

class RenderPng : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp overwrites the X's in place, so it needs a writable string; afterwards pattern
        // holds the real folder name, a fresh one for each test.
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vantage-png-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// A picture whose every pixel differs, so swapped rows, channels or a lost alpha all show.
Bitmap Pattern(int w, int h) {
    // At 37 x 21 no channel wraps: the last pixel, (36, 20), is (252, 220, 56, 219).
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       Color32(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                               static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)));
    return b;
}

}  // namespace

TEST_F(RenderPng, WrittenPixelsReadBackExactly) {
    const Bitmap picture = Pattern(37, 21);
    const std::string path = dir + "/screen-37x21.png";
    ASSERT_TRUE(engine::WritePng(path, picture));
    // A finished write must leave no partial file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    int w = 0, h = 0, channels = 0;
    // The 4 asks for four bytes a pixel, matching the Bitmap's layout; channels still reports what
    // the file itself stores, so the check for 4 below proves that alpha was written.
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);
    EXPECT_EQ(channels, 4);
    int mismatches = 0;
    // Counts differing bytes over all 37 x 21 x 4 = 3108, so a bad file gives one failure with a
    // number instead of thousands.
    for (std::size_t i = 0; i < picture.sizeBytes(); ++i) mismatches += read[i] != picture.data()[i];
    stbi_image_free(read);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(RenderPng, FailuresAreLoggedAndReplacingWritesWhole) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::WritePng(dir + "/no/such/folder/shot.png", Pattern(4, 4)));
    EXPECT_FALSE(engine::WritePng(dir + "/empty.png", Bitmap{}));
    EXPECT_FALSE(std::filesystem::exists(dir + "/empty.png"));
    // One line for the missing folder and one for the empty picture.
    EXPECT_EQ(log.Count("Cannot write PNG"), 2);

    // Replacing a file: the new picture lands whole.
    const std::string path = dir + "/shot.png";
    ASSERT_TRUE(engine::WritePng(path, Pattern(8, 8)));
    // The second picture is smaller, so a size left over from the first would show.
    ASSERT_TRUE(engine::WritePng(path, Pattern(3, 2)));
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

TEST(RenderBitmap, PixelsRowsAndBounds) {
    Bitmap b(3, 2, Color32(1, 2, 3, 4));
    EXPECT_EQ(b.sizeBytes(), 24u);
    EXPECT_EQ(b.GetPixel(2, 1), Color32(1, 2, 3, 4));
    b.SetPixel(0, 0, Color32(9, 9, 9, 9));
    // Writes outside the picture are dropped, and reads outside it give all zeros.
    b.SetPixel(5, 5, Color32(7, 7, 7, 7));  // ignored
    EXPECT_EQ(b.GetPixel(-1, 0), Color32(0, 0, 0, 0));
    // With two rows, flipping swaps them: the 9s set at the left of row 0 move to row 1.
    b.FlipVertically();
    EXPECT_EQ(b.GetPixel(0, 1), Color32(9, 9, 9, 9));
    EXPECT_EQ(b.GetPixel(0, 0), Color32(1, 2, 3, 4));
    EXPECT_TRUE(Bitmap(-3, 5).empty());
}

TEST(RenderRenderer, NullRendererHasNoPictureToGrab) {
    engine::Renderer* shared = engine::Renderer::Current();
    ASSERT_NE(shared, nullptr);
    Bitmap out(2, 2);
    EXPECT_FALSE(shared->GrabFrame(2, out));
    // A failed grab also empties the 2 x 2 bitmap passed in, so a caller cannot mistake old pixels
    // for a new frame.
    EXPECT_TRUE(out.empty());

    engine::NullRenderer mine(640, 360);
    engine::Renderer::SetCurrent(&mine);
    EXPECT_EQ(engine::Renderer::Current(), &mine);
    EXPECT_EQ(engine::Renderer::Current()->width(), 640);
    // Passing null brings the shared renderer back, and must happen before mine goes out of scope.
    engine::Renderer::SetCurrent(nullptr);
    EXPECT_EQ(engine::Renderer::Current(), shared);
}
