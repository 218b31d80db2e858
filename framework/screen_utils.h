#pragma once
// ScreenUtils: scale factors of the screen against the 1920 x 1080 reference layout and against a
// 160 dpi density.
namespace vc {

class ScreenUtils {
public:
    static constexpr int EthalonWidth = 1920;
    static constexpr int EthalonHeight = 1080;

    // (screen height + screen width) / (EthalonWidth + EthalonHeight).
    static float ScaleRatio();
    // Screen density / 160, or 1 when no density is reported.
    static float DpxRatio();
};

}  // namespace vc
