// Textures leave the device with their last reference: dropping the cache's unused pictures frees
// their GL textures while pictures still on screen stay, and a render texture takes its target
// and framebuffer with it.

#include <GLES2/gl2.h>

#include "RenderTestSupport.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

class TextureLifetimeTest : public HeadlessGlTest {};

TEST_F(TextureLifetimeTest, RemovingUnusedTexturesFreesOnlyTheUnused) {
    writePicture("gone.png", 20, 20, quadrantPixels(20));
    writePicture("kept.png", 20, 20, quadrantPixels(20));
    engine::Node* root = engine::Node::create();
    root->retain();  // outlives the pool drain below, as a running scene would
    engine::Sprite* gone = engine::Sprite::create("gone.png");
    engine::Sprite* kept = engine::Sprite::create("kept.png");
    gone->setPosition(30.0f, 30.0f);
    kept->setPosition(90.0f, 30.0f);
    root->addChild(gone);
    root->addChild(kept);
    drawFrame(root);
    unsigned int goneHandle = gone->texture()->gpuHandle, keptHandle = kept->texture()->gpuHandle;
    ASSERT_TRUE(glIsTexture(goneHandle));
    ASSERT_TRUE(glIsTexture(keptHandle));

    root->removeChild(gone);
    engine::AutoreleasePool::drain();
    engine::TextureCache::instance().removeUnusedTextures();

    EXPECT_FALSE(glIsTexture(goneHandle));
    EXPECT_EQ(engine::TextureCache::instance().find("gone.png"), nullptr);
    EXPECT_TRUE(glIsTexture(keptHandle));
    drawFrame(root);
    EXPECT_EQ(pixel(85, 35), kRed);
    EXPECT_EQ(pixel(25, 35), kBlack);
    root->release();
}

TEST_F(TextureLifetimeTest, ARenderTextureTakesItsTargetWithIt) {
    engine::RenderTexture* canvas = engine::RenderTexture::create(16, 16);
    canvas->retain();
    canvas->clear(1.0f, 1.0f, 1.0f, 1.0f);
    unsigned int texture = canvas->texture()->gpuHandle, framebuffer = canvas->texture()->gpuFramebuffer;
    ASSERT_TRUE(glIsTexture(texture));
    ASSERT_TRUE(glIsFramebuffer(framebuffer));
    EXPECT_EQ(device().liveTargets(), 1);

    canvas->release();
    engine::AutoreleasePool::drain();

    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_EQ(device().liveTargets(), 0);
}

}  // namespace
}  // namespace render_test
