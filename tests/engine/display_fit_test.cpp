// The window's first size for a desktop: the largest 16:9 within the share of the usable area,
// never below the smallest usable size nor below the preferred size the desktop holds, and never
// beyond a desktop smaller than that. And the
// OpenGL drivers that rasterise on the CPU, for which the window is drawn by the software renderer.

#include <gtest/gtest.h>

#include "engine/render/display.h"
#include "engine/render/sdl_backend.h"

namespace {

TEST(DisplayFit, TheWindowIsTheLargest16By9InTheShareOfTheDesktopWithinItsBounds) {
  struct Case {
    engine::WindowSize desktop, expected;
  };
  const engine::WindowSize minimum{1024, 576};
  for (const Case& c : {Case{{1920, 1040}, {1664, 936}},   // a panel takes some height: height decides
                        Case{{2560, 1600}, {2304, 1296}},  // 16:10: width decides
                        Case{{1100, 700}, {1024, 576}},    // the share would be too small: the minimum
                        Case{{800, 600}, {800, 450}},      // a desktop below the minimum: all its width
                        Case{{0, 0}, {1024, 576}},
                        // the preferred 1280 x 720 where the desktop holds it and the share is smaller
                        Case{{1280, 720}, {1280, 720}}, Case{{1366, 768}, {1280, 720}},
                        Case{{1280, 700}, {1120, 630}}}) {  // the preferred size does not fit
    const engine::WindowSize got = engine::Display::FitWindow(c.desktop, 16.0f / 9.0f, 0.9f, minimum, {1280, 720});
    EXPECT_EQ(got.width, c.expected.width) << c.desktop.width << "x" << c.desktop.height;
    EXPECT_EQ(got.height, c.expected.height) << c.desktop.width << "x" << c.desktop.height;
  }
}

TEST(DisplayFit, OpenGlDriversThatDrawOnTheCpuAreToldFromGpus) {
  for (const char* cpu :
       {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "Software Rasterizer", "Google SwiftShader"})
    EXPECT_TRUE(engine::SdlBackend::IsSoftwareRasterizer(cpu)) << cpu;
  for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                          "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", ""})
    EXPECT_FALSE(engine::SdlBackend::IsSoftwareRasterizer(gpu)) << gpu;
}

}  // namespace
