/*
 * Gives engine tests a known starting state and fixture files on disk. SetUp ends whatever
 * Director state is left, records the live object count, then installs the log sink and the view;
 * TearDown undoes this and compares the counts. Tests start a scene, step frames and search the
 * captured log in between. The folder helper swaps the asset search path while it lives.
 */
#include "EngineTest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/FileFaults.h"
#include "engine/render/Texture.h"

using namespace engine;

void EngineTest::SetUp() {
    Director::instance().end();
    liveAtStart_ = Ref::liveObjects();
    setLogSink([this](const std::string& line) { logLines.push_back(line); });
    forgetFileFaults();
    Director::instance().setGLView(GLView::createPlain("test", Size(1024.0f, 768.0f)));
}

void EngineTest::TearDown() {
    // A device local to the test body is already destroyed here, so both pointers to it are
    // cleared before the Director ends.
    Director::instance().renderer().setDevice(nullptr);
    RenderDevice::setCurrent(nullptr);
    Director::instance().end();
    Audio::instance().setBackend(nullptr);
    Audio::instance().reset();
    setLogSink({});
    EXPECT_EQ(Ref::liveObjects(), liveAtStart_) << "engine objects outlived the test";
}

Scene* EngineTest::runScene() {
    Scene* scene = Scene::create();
    layer_ = Layer::create();
    scene->addChild(layer_);
    Director::instance().runWithScene(scene);
    return scene;
}

void EngineTest::frames(int count) {
    for (int i = 0; i < count; ++i) Director::instance().mainLoop();
}

int EngineTest::countLogged(const std::string& line) const {
    int count = 0;
    for (const std::string& logged : logLines) count += logged == line;
    return count;
}

AssetFolder::AssetFolder() : folder_(temp_.path().string()) {
    savedPath_ = AssetPaths::folders();
    AssetPaths::set({folder_});
}

AssetFolder::~AssetFolder() {
    AssetPaths::set(savedPath_);
}

void AssetFolder::writeBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
}

void AssetFolder::writePngHeader(const std::string& name, int width, int height) const {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&bytes](unsigned value) {
        // Most significant byte first, as PNG stores integers: 300 becomes 00 00 01 2c.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(char((value >> shift) & 0xff));
    };
    be32(13);
    bytes += "IHDR";
    be32(unsigned(width));
    be32(unsigned(height));
    bytes += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA; the CRC is not read
    be32(0);
    writeBytes(name, bytes);
}
