#pragma once
// A node that shows one picture. Its content size is the picture's size; changing the picture by
// name changes the size. Horizontal flip and a per-sprite blend function (default straight alpha).

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
  public:
    static Sprite* create(const std::string& pictureName);  // through the texture cache
    static Sprite* createWithTexture(Texture* texture);
    bool initWithPicture(const std::string& pictureName);
    bool initWithTexture(Texture* texture);

    void setPicture(const std::string& pictureName);  // new picture, new content size
    void setTexture(Texture* texture);                // retained
    Texture* texture() const { return texture_; }
    const std::string& pictureName() const { return pictureName_; }

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);  // render textures show upside down otherwise
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Transform& toWorld, int opacity) override;
    bool drawsWithinContent() const override { return true; }  // its one quad
    void collectPictures(std::vector<Texture*>& drawn, std::vector<Texture*>& others) const override;
    const char* typeName() const override { return "Sprite"; }

  protected:
    Sprite() = default;
    ~Sprite() override;

  private:
    RefPtr<Texture> texture_;
    std::string pictureName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::alphaStraight();
};

}  // namespace engine
