/*
 * Checks the two decisions behind choosing a renderer, as tables of inputs and expected answers
 * without opening a window. The first tells from a GL renderer string whether it names a software
 * rasteriser; the second turns a requested driver, a software flag and the presence of a GPU into
 * a plan.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RendererChoice.h"

using namespace engine;

namespace {

TEST(RendererChoiceTest, SoftwareRasterisersAreToldFromHardwareDrivers) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const std::vector<Case> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // Hardware drivers name their shader compiler too.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (ANGLE (Intel, Mesa Intel(R) Xe Graphics (TGL GT2), OpenGL 4.6))", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendererChoice::IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoiceTest, AskedDriverWinsElseTheMachineDecides) {
    struct Case {
        const char* asked;
        // Outweighs the GPU: the third row has both and still gets the software driver.
        bool forcedSoftware;
        bool gpu;
        const char* driver;
        // True only where OpenGL was picked because of the GPU. An explicit request for "opengl"
        // is final and leaves it false.
        bool checkGl;
    };
    const std::vector<Case> cases = {
        {"opengl", false, false, "opengl", false},  // asked for: used as asked, even without a GPU
        {"software", false, true, "software", false},
        {"", true, true, "software", false},  // GL told to rasterise in software
        {"", false, false, "software", false},
        {"", false, true, "opengl", true},  // a GPU: OpenGL, once its driver proves to be hardware
    };
    for (const Case& c : cases) {
        RendererChoice::Plan p = RendererChoice::Decide(c.asked, c.forcedSoftware, c.gpu);
        // The three inputs are printed to identify the failing row, and the loop goes on to the
        // rest.
        EXPECT_EQ(p.driver, c.driver) << c.asked << " " << c.forcedSoftware << " " << c.gpu;
        EXPECT_EQ(p.checkGl, c.checkGl) << c.asked << " " << c.forcedSoftware << " " << c.gpu;
        // Only a plan that is already final has to give its reason; one that still awaits the GL
        // check is not held to that here.
        if (!p.checkGl) {
            EXPECT_FALSE(p.reason.empty()) << "a plan made without GL says why";
        }
    }
}

}  // namespace
