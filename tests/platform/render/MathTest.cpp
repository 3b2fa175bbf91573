// Camera matrices in the left-handed, y-up world, and texture mipmap arithmetic.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Mat4.h"
#include "platform/render/PatternTexture.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheDepthRange) {
    const Mat4 p = Mat4::perspective(60, 16.0f / 9.0f, 0.5f, 100);
    expectNear(p.transformPoint({0, 0, 0.5f}), {0, 0, -1});
    expectNear(p.transformPoint({0, 0, 100}), {0, 0, 1});
    // The top of the view at the near plane is y = near * tan(30 deg).
    EXPECT_NEAR(p.transformPoint({0, 0.5f * std::tan(30 * kDegToRad), 0.5f}).y, 1.0f, 1e-4f);
}

TEST(Mat4, InverseAndRotationAgreeWithTheTransformMaths) {
    const Quat q = Quat::euler(20, -35, 10);
    const Mat4 m = Mat4::trs({1, 2, 3}, q, {2, 0.5f, 1.5f});
    const Mat4 i = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(i.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    expectNear(Mat4::rotation(q).transformDirection({0.3f, -1, 2}), q * Vec3{0.3f, -1, 2});
    EXPECT_LT(Mat4::scaling({-1, 1, 1}).determinant3(), 0);
}

TEST(Camera, SeesTheWorldLeftHandedWithYUp) {
    test::SceneFixture f;
    GameObject& o = f.scene->createObject("Cam");
    auto& cam = o.addComponent<Camera>();
    o.transform().localPosition = {0, 1, -10};
    ASSERT_EQ(Camera::main(*f.scene), &cam);
    // Looking along +z: +x is to the right of the screen and +y up.
    const Vec3 right = cam.worldToViewportPoint({2, 1, 0}, 1.0f);
    const Vec3 up = cam.worldToViewportPoint({0, 3, 0}, 1.0f);
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(right.z, 10, 1e-4f);
    // Turned to face -z, the camera sees the same point on the other side and behind it.
    o.transform().localRotation = Quat::euler(0, 180, 0);
    EXPECT_LT(cam.worldToViewportPoint({2, 1, 0}, 1.0f).z, 0);

    cam.isMain = false;
    EXPECT_EQ(Camera::main(*f.scene), nullptr);
}

TEST(Mipmaps, LevelCountsAndTheLimitClamp) {
    EXPECT_EQ(mipLevelCount(256, 256), 9);
    EXPECT_EQ(mipLevelCount(256, 64), 9);
    EXPECT_EQ(mipLevelCount(1, 1), 1);
    EXPECT_EQ(mipLevelCount(0, 0), 0);
    struct Case {
        int limit, levels, base, size;
    };
    // The texture quality steps use limits 3, 2 and 0; a limit past the chain keeps 1x1.
    const Case cases[] = {{0, 9, 0, 256},  {1, 9, 1, 128}, {2, 9, 2, 64}, {3, 9, 3, 32},
                          {-2, 9, 0, 256}, {40, 9, 8, 1},  {3, 1, 0, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        const int base = mipBaseLevel(c.limit, c.levels);
        EXPECT_EQ(base, c.base);
        if (c.levels == 9) {
            EXPECT_EQ(mipSize(256, base), c.size);
        }
    }
}

TEST(Mipmaps, ChainHalvesDownToOnePixelAndKeepsTheAverage) {
    Material m{.baseColor = {0.8f, 0.2f, 0.1f, 1}, .pattern = Pattern::Batik};
    const TextureImage img = makePatternTexture(m, 64);
    const auto chain = buildMipChain(img);
    ASSERT_EQ(chain.size(), 7u);
    for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i].width, 64 >> i);
    double mean[3] = {0, 0, 0};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color c = img.pixel(x, y);
            mean[0] += c.r / 4096, mean[1] += c.g / 4096, mean[2] += c.b / 4096;
        }
    const Color last = chain.back().pixel(0, 0);
    EXPECT_NEAR(last.r, mean[0], 0.02);
    EXPECT_NEAR(last.g, mean[1], 0.02);
    EXPECT_NEAR(last.b, mean[2], 0.02);
}

}  // namespace
}  // namespace laga
