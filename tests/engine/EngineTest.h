#pragma once
// The shared fixture of the engine suite: a clean Director with a plain 1024 x 768 view, the log
// captured, and at the end a check that every engine object made during the test is gone.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/TempFolder.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new scene, run as the first one (no fade), with one layer in it.
    engine::Scene* runScene();
    engine::Layer* layer() const { return layer_; }
    void frames(int count);  // Director::mainLoop, `count` times
    int countLogged(const std::string& line) const;

    std::vector<std::string> logLines;

  private:
    long liveAtStart_ = 0;
    engine::Layer* layer_ = nullptr;
};

// A render device that keeps a copy of every command it is asked to carry out.
class RecordingDevice : public engine::RenderDevice {
  public:
    void beginFrame(engine::Size, int, int) override { ++frames; }
    void execute(const std::vector<engine::RenderCommand>& list) override {
        commands.insert(commands.end(), list.begin(), list.end());
    }
    void endFrame() override {}
    void releaseTexture(engine::Texture&) override { ++released; }
    bool readScreen(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    bool readTarget(engine::Texture&, std::vector<std::uint8_t>&) override { return false; }
    void contextLost() override {}
    void contextRestored() override {}
    int drawCallsThisFrame() const override { return 0; }

    std::vector<engine::RenderCommand> commands;  // textures not retained: read them at once
    int frames = 0;
    int released = 0;
};

// A temporary folder of fixture files (tests/support's TempFolder), put on the asset search path
// while it lives.
class AssetFolder {
  public:
    AssetFolder();
    ~AssetFolder();
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    void writePngHeader(const std::string& name, int width, int height) const;
    void writeBytes(const std::string& name, const std::string& bytes) const;
    const std::string& folder() const { return folder_; }

  private:
    support::TempFolder temp_{"assets"};
    std::string folder_;  // the temporary folder's path
    std::vector<std::string> savedPath_;
};
