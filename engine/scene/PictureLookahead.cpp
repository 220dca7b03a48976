#include "engine/scene/PictureLookahead.h"

#include <algorithm>

#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace engine {

PictureLookahead& PictureLookahead::instance() {
    static PictureLookahead lookahead;
    return lookahead;
}

void PictureLookahead::note(Texture* texture, Need need) {
    if (texture->kind() != Texture::Kind::Picture) return;
    if (texture->lookaheadPass != pass_) {
        texture->lookaheadPass = pass_;
        texture->lookaheadIndex = needs_.size();
        needs_.emplace_back(texture, need);
    } else if (need < needs_[texture->lookaheadIndex].second) {
        needs_[texture->lookaheadIndex].second = need;
    }
}

void PictureLookahead::walk(Node* node, const Transform& parentToWorld, bool hidden, int opacity, bool kept) {
    hidden = hidden || !node->isVisible();
    kept = kept && node->asleepPicturesKept();
    Transform toWorld = parentToWorld * node->nodeToParentTransform();
    int shown = opacity * node->opacity() / 255;
    drawn_.clear();
    others_.clear();
    node->collectPictures(drawn_, others_);
    if (!drawn_.empty() || !others_.empty()) {
        Size size = node->contentSize();
        Rect box = toWorld.applyToRect(Rect(0.0f, 0.0f, size.width, size.height));
        Need need = kept ? kAsleep : kAway;
        if (!hidden && box.intersectsRect(view_)) {
            need = shown > 0 ? kFirstFrame : kSoon;
        } else if (!hidden && box.intersectsRect(near_)) {
            need = kSoon;
        }
        for (Texture* texture : drawn_) note(texture, need);
        for (Texture* texture : others_) note(texture, need >= kAsleep ? need : kSoon);
    }
    for (Node* child : node->children()) walk(child, toWorld, hidden, shown, kept);
}

void PictureLookahead::sort(const std::vector<Node*>& scenes, Size visibleSize, bool fading) {
    PictureLoader& loader = PictureLoader::instance();
    if (!loader.isStarted()) return;
    // Decoding on the main thread (no workers, and no platform decoding elsewhere: the web build
    // with ?wasmdecode) every decode is main-thread time: everything asked for loads during the
    // fade, where black hides it, rather than in a tap's frame or in play.
    if (!settings_.sorting || !loader.decodesOffMainThread()) {
        loader.releaseUnclaimed();
        return;
    }
    view_ = Rect(0.0f, 0.0f, visibleSize.width, visibleSize.height);
    float marginX = visibleSize.width * settings_.marginShare;
    float marginY = visibleSize.height * settings_.marginShare;
    near_ = Rect(-marginX, -marginY, visibleSize.width + 2.0f * marginX, visibleSize.height + 2.0f * marginY);
    needs_.clear();
    ++pass_;
    for (Texture* texture : awaited_) note(texture, kFirstFrame);
    for (Node* scene : scenes) {
        if (scene) walk(scene, Transform::identity(), false, 255, true);
    }
    counts_ = PictureLookaheadCounts();
    // FirstFrame before Soon, so that the queue takes them in that order.
    for (int pass = kFirstFrame; pass <= kAway; ++pass) {
        for (const auto& [texture, need] : needs_) {
            if (need != pass) continue;
            if (need == kFirstFrame) {
                ++counts_.firstFrame;
                loader.want(*texture, PicturePriority::FirstFrame);
            } else if (need == kSoon) {
                ++counts_.soon;
                loader.want(*texture, PicturePriority::Soon);
            } else if (need == kAway) {
                ++counts_.away;
                if (texture->gpuBytes > 0 && !loader.isLoading(*texture)) {
                    ++counts_.unloaded;
                    TextureCache::instance().unload(*texture);  // asked for again
                }
                loader.hold(*texture);  // sorted: held, so that releaseUnclaimed leaves it
            } else {
                ++counts_.asleep;
                if (settings_.asleepInBackground && !fading) {
                    loader.want(*texture, PicturePriority::Background);
                } else {
                    loader.hold(*texture);
                }
            }
        }
    }
    loader.releaseUnclaimed();
}

void PictureLookahead::await(Texture& texture) {
    if (texture.kind() != Texture::Kind::Picture) return;
    awaited_.push_back(&texture);  // once per waiting side
    PictureLoader::instance().want(texture, PicturePriority::FirstFrame);
}

void PictureLookahead::stopAwaiting(Texture& texture) {
    auto found = std::find(awaited_.begin(), awaited_.end(), &texture);
    if (found != awaited_.end()) awaited_.erase(found);
}

bool PictureLookahead::isAwaited(const Texture& texture) const {
    return std::find(awaited_.begin(), awaited_.end(), &texture) != awaited_.end();
}

void PictureLookahead::wantAll(Node* node) {
    if (!node->isVisible()) return;  // drawn into the target no more than on screen
    drawn_.clear();
    others_.clear();
    node->collectPictures(drawn_, others_);
    for (Texture* texture : drawn_) PictureLoader::instance().want(*texture, PicturePriority::FirstFrame);
    for (Node* child : node->children()) wantAll(child);
}

void PictureLookahead::wantAllNow(Node* node) {
    // Only a picture still held can gain from it; painting moves find none and cost nothing.
    if (!node || !PictureLoader::instance().hasHeld()) return;
    wantAll(node);
}

}  // namespace engine
