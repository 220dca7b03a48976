// Reference counting and the pool, the log, the asset search path.

#include "EngineTest.h"

using namespace engine;

class BaseTest : public EngineTest {};

TEST_F(BaseTest, ThePoolReleasesWhatNobodyRetained) {
    long live = Ref::liveObjects();
    Node* kept = Node::create();
    Node* dropped = Node::create();
    EXPECT_TRUE(AutoreleasePool::contains(kept));
    kept->retain();
    EXPECT_EQ(Ref::liveObjects(), live + 2);
    AutoreleasePool::drain();
    EXPECT_EQ(Ref::liveObjects(), live + 1);
    EXPECT_FALSE(AutoreleasePool::contains(dropped));
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Ref::liveObjects(), live);
}

TEST_F(BaseTest, AChildIsRetainedByItsParentAndReleasedWhenRemoved) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->retain();
    parent->addChild(child);
    AutoreleasePool::drain();
    EXPECT_EQ(child->referenceCount(), 1u);
    long live = Ref::liveObjects();
    parent->removeChild(child);
    EXPECT_EQ(Ref::liveObjects(), live - 1);
    parent->release();
}

TEST_F(BaseTest, TheLogFormatsLongLinesWhole) {
    std::string big(2000, 'x');
    log("WIDTH==%f", 1024.0);
    log("%s|%d", big.c_str(), 7);
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0], "WIDTH==1024.000000");
    EXPECT_EQ(logLines[1], big + "|7");
}

TEST_F(BaseTest, AssetNamesResolveInSearchOrderAndNeverClimbOut) {
    AssetFolder first;
    AssetFolder second;  // now the only folder on the path
    AssetPaths::set({first.folder(), second.folder()});
    first.writeBytes("Main play.png", "a");
    second.writeBytes("Main play.png", "b");
    second.writeBytes("only.mp3", "c");
    EXPECT_EQ(AssetPaths::resolve("Main play.png"), first.path("Main play.png"));
    EXPECT_EQ(AssetPaths::resolve("only.mp3"), second.path("only.mp3"));
    for (const char* name : {"", "missing.png", "../only.mp3", "a/../only.mp3", "..", "/etc/passwd"}) {
        EXPECT_EQ(AssetPaths::resolve(name), "") << name;
    }
    AssetPaths::prepend(second.folder());
    EXPECT_EQ(AssetPaths::resolve("Main play.png"), second.path("Main play.png"));
}
