// Nodes: bounding boxes, draw order, sprites' quads.

#include "EngineTest.h"

using namespace engine;

// The tests never release the nodes they create; TearDown's count still requires them gone once
// the Director has ended.
class NodeTest : public EngineTest {};

// Rotation is in degrees, clockwise when positive; the box is what a 100 x 50 node at (200, 100)
// should report.
struct BoxCase {
    float scaleX, scaleY, rotation;
    Rect box;
};

TEST_F(NodeTest, TheBoundingBoxFollowsScaleAndRotation) {
    // Boxes spread evenly around the position, as the node turns about its centre. At -30 degrees
    // the width is 100 cos 30 + 50 sin 30 = 111.603 and the height 100 sin 30 + 50 cos 30 =
    // 93.301. A zero scale on either axis collapses both sides of the box, leaving a point at the
    // position.
    const BoxCase cases[] = {
        {1.0f, 1.0f, 0.0f, Rect(150.0f, 75.0f, 100.0f, 50.0f)},
        {2.0f, 0.5f, 0.0f, Rect(100.0f, 87.5f, 200.0f, 25.0f)},
        {1.0f, 1.0f, 90.0f, Rect(175.0f, 50.0f, 50.0f, 100.0f)},
        {1.0f, 1.0f, -30.0f, Rect(200.0f - 55.801f, 100.0f - 46.651f, 111.603f, 93.301f)},
        {0.0f, 1.0f, 0.0f, Rect(200.0f, 100.0f, 0.0f, 0.0f)},
        {1.0f, 0.0f, 45.0f, Rect(200.0f, 100.0f, 0.0f, 0.0f)},
    };
    for (const BoxCase& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100.0f, 50.0f));
        node->setPosition(200.0f, 100.0f);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        Rect box = node->boundingBox();
        EXPECT_NEAR(box.minX(), c.box.minX(), 1e-2f) << c.scaleX << " " << c.scaleY << " " << c.rotation;
        EXPECT_NEAR(box.minY(), c.box.minY(), 1e-2f);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-2f);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-2f);
    }
}

TEST_F(NodeTest, PositiveRotationIsClockwise) {
    Node* node = Node::create();
    node->setContentSize(Size(10.0f, 10.0f));
    node->setAnchorPoint(Vec2(0.0f, 0.0f));
    node->setRotation(90.0f);
    Vec2 right = node->convertToWorldSpace(Vec2(10.0f, 0.0f));  // the +x edge turns to point down
    EXPECT_NEAR(right.x, 0.0f, 1e-4f);
    EXPECT_NEAR(right.y, -10.0f, 1e-4f);
    // Going back must undo the rotation exactly, so the two conversions are checked as inverses.
    Vec2 back = node->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 10.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenByOrderOfAdding) {
    Node* parent = Node::create();
    const std::pair<const char*, int> added[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", 0}};
    for (auto [name, z] : added) parent->addChild(Node::create(), z, name);
    auto names = [parent] {
        std::string order;
        for (Node* child : parent->children()) order += child->name();
        return order;
    };
    // b has z -1 and d has z 1; a, c and e share z 0 and stay in the order they were added.
    EXPECT_EQ(names(), "baced");
    parent->childByName("a")->setLocalZOrder(2);
    EXPECT_EQ(names(), "bceda");
    parent->childByName("d")->setLocalZOrder(0);  // keeps its place among the z 0 children by arrival
    EXPECT_EQ(names(), "bcdea");
}

TEST_F(NodeTest, ASpriteDrawsOneQuadOfItsPictureInDrawOrder) {
    AssetFolder assets;
    assets.writePngHeader("face.png", 40, 20);
    assets.writePngHeader("back.png", 10, 10);
    Node* root = Node::create();
    // Opacity multiplies down the tree: the face's own 255 under the root's 128 gives the alpha of
    // 128 expected at each corner.
    root->setOpacity(128);
    Sprite* face = Sprite::create("face.png");
    face->setPosition(100.0f, 50.0f);
    face->setOpacity(255);
    face->setFlippedX(true);
    Sprite* behind = Sprite::create("back.png");
    Sprite* hidden = Sprite::create("back.png");
    hidden->setVisible(false);
    root->addChild(face);
    // A child with negative z is drawn before its parent's own quad, so the back picture comes
    // first; the invisible child adds no command, which leaves two.
    face->addChild(behind, -1);
    face->addChild(hidden, 1);
    Renderer renderer;
    root->visit(renderer, Transform::identity(), 255);
    ASSERT_EQ(renderer.commands().size(), 2u);
    EXPECT_EQ(renderer.commands()[0].texture->name(), "back.png");  // negative z first
    const RenderCommand& quad = renderer.commands()[1];
    EXPECT_EQ(quad.texture->name(), "face.png");
    // Corners run bottom left, bottom right, top left, top right. The 40 x 20 picture centred on
    // (100, 50) spans 80 to 120 and 40 to 60; the flip puts u 1 on the left, and v is 1 at the
    // bottom.
    const float expected[4][4] = {{80, 40, 1, 1}, {120, 40, 0, 1}, {80, 60, 1, 0}, {120, 60, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.quad[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(quad.quad[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(quad.quad[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(quad.quad[i].v, expected[i][3]) << i;
        EXPECT_EQ(quad.quad[i].color, (Color4B{255, 255, 255, 128}));
    }
    EXPECT_EQ(quad.blend, BlendFunc::alphaStraight());
    renderer.discard();
}

TEST_F(NodeTest, ChangingThePictureChangesTheSize) {
    AssetFolder assets;
    assets.writePngHeader("Use_Dress_1.png", 100, 300);
    assets.writePngHeader("Use_Dress_5.png", 120, 310);
    Sprite* dress = Sprite::create("Use_Dress_1.png");
    dress->setScale(2.0f);
    dress->setPicture("Use_Dress_5.png");
    // The content size is the new picture's, unscaled; the scale set earlier must survive the
    // change.
    EXPECT_EQ(dress->contentSize(), Size(120.0f, 310.0f));
    EXPECT_EQ(dress->pictureName(), "Use_Dress_5.png");
    EXPECT_FLOAT_EQ(dress->scaleX(), 2.0f);
}
