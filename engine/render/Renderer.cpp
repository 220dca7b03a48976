/*
 * Records drawing as a list of commands and gives the device the whole list at each flush. A
 * command's texture is retained when pushed and released when the list is dropped, executed or
 * not. While a render target is open, pushed clears and quads also update that target's cover
 * record, through a stack of open targets that outlasts a flush; begins, ends and clips must
 * therefore be queued in nested order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <utility>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() {
    discard();
}

void Renderer::setDevice(RenderDevice* device) {
    device_ = device;
}

void Renderer::push(RenderCommand&& command) {
    noteInTarget(command);
    if (command.texture) command.texture->retain();
    commands_.push_back(std::move(command));
}

void Renderer::addQuad(Texture* texture, BlendFunc blend, const Vertex (&quad)[4]) {
    RenderCommand command;
    command.type = RenderCommand::Type::Quad;
    command.texture = texture;
    command.blend = blend;
    for (int i = 0; i < 4; ++i) command.quad[i] = quad[i];
    push(std::move(command));
}

void Renderer::pushScissor(const Rect& screenRect) {
    RenderCommand command;
    command.type = RenderCommand::Type::PushScissor;
    command.rect = screenRect;
    push(std::move(command));
}

void Renderer::popScissor() {
    RenderCommand command;
    command.type = RenderCommand::Type::PopScissor;
    push(std::move(command));
}

void Renderer::setColorMask(bool r, bool g, bool b, bool a) {
    RenderCommand command;
    command.type = RenderCommand::Type::ColorMask;
    command.mask[0] = r;
    command.mask[1] = g;
    command.mask[2] = b;
    command.mask[3] = a;
    push(std::move(command));
}

void Renderer::clear(Color4F color) {
    RenderCommand command;
    command.type = RenderCommand::Type::Clear;
    command.clearColor = color;
    push(std::move(command));
}

void Renderer::beginTarget(Texture* target) {
    RenderCommand command;
    command.type = RenderCommand::Type::BeginTarget;
    command.texture = target;
    push(std::move(command));
}

// The flush sends everything queued so far, including drawing from before the target began.
void Renderer::endTarget() {
    RenderCommand command;
    command.type = RenderCommand::Type::EndTarget;
    push(std::move(command));
    flush();
}

// Returns false, with the queue untouched, if a queued screen quad's blend fails keepsColourScale;
// quads inside a target do not count.
bool Renderer::scaleScreenColour(float scale) {
    int depth = 0;  // render targets begun and not yet ended
    for (const RenderCommand& command : commands_) {
        if (command.type == RenderCommand::Type::BeginTarget) ++depth;
        // The begin may have gone out with an earlier flush, as an outer target's does when an
        // inner one ends; the depth must not go below zero then.
        if (command.type == RenderCommand::Type::EndTarget && depth > 0) --depth;
        if (depth == 0 && command.type == RenderCommand::Type::Quad && !keepsColourScale(command.blend))
            return false;
    }
    RenderCommand command;
    command.type = RenderCommand::Type::ColourScale;
    command.scale = std::clamp(scale, 0.0f, 1.0f);
    // First in the list: it applies to the screen's drawing queued before it as well.
    commands_.insert(commands_.begin(), command);
    return true;
}

// Without a device the commands are still counted and dropped, which releases their textures.
void Renderer::flush() {
    if (!commands_.empty()) ++flushes_;
    if (device_ && !commands_.empty()) device_->execute(commands_);
    dropQueued();
}

void Renderer::noteInTarget(const RenderCommand& command) {
    using Type = RenderCommand::Type;
    if (command.type == Type::BeginTarget) {
        OpenTarget open;
        // Holds a reference of its own, because a flush releases the command's while the target
        // may still be open.
        open.target = RefPtr<Texture>(command.texture);
        openTargets_.push_back(std::move(open));
        return;
    }
    if (openTargets_.empty()) return;
    OpenTarget& open = openTargets_.back();
    switch (command.type) {
        case Type::EndTarget:
            openTargets_.pop_back();
            break;
        case Type::PushScissor: {
            ++open.clips;
            Box clip{command.rect.minX(), command.rect.minY(), command.rect.maxX(), command.rect.maxY()};
            // Each entry is already cut by those outside it, so the last one is the whole clip.
            // Spans 0 to 100 and 50 to 150 give 50 to 100, and popping brings back 0 to 100.
            open.clipped.push_back(open.clipped.empty() ? clip : open.clipped.back().intersection(clip));
            break;
        }
        case Type::PopScissor:
            if (open.clips > 0) --open.clips;
            if (!open.clipped.empty()) open.clipped.pop_back();
            break;
        case Type::ColorMask:
            open.alphaOpen = command.mask[3];
            break;
        case Type::Clear:
            if (open.target)
                open.target->cover.noteClear(command.clearColor, open.alphaOpen, open.clips > 0,
                                             open.clipped.empty() ? Box{} : open.clipped.back());
            break;
        case Type::Quad:
            if (open.target) open.target->cover.noteQuad(command.quad, command.blend);
            break;
        case Type::BeginTarget:
        case Type::ColourScale:  // the screen's alone
            break;
    }
}

// Unlike a flush, this also forgets the open targets, letting go of their references.
void Renderer::discard() {
    dropQueued();
    openTargets_.clear();
}

void Renderer::dropQueued() {
    // Swap first: a texture released here may be destroyed, and nothing may see a half-empty queue.
    std::vector<RenderCommand> done;
    done.swap(commands_);
    for (RenderCommand& command : done) {
        if (command.texture) command.texture->release();
    }
    done.clear();
    // If a release above queued new commands, they stay and the old storage is freed instead.
    if (commands_.empty()) commands_.swap(done);  // keep the capacity for the next frame
}

}  // namespace engine
