#include "engine/render/Renderer.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/FrameBuilder.h"
#include "engine/scene/World.h"

namespace rr {

Renderer::Renderer() : meshes_(std::make_unique<MeshLibrary>()) {}

Renderer::~Renderer() = default;

void Renderer::Render(World& world) {
    ++framesRendered_;
    if (!WantsFrame())
        return;
    FrameBuilder(*meshes_, font()).Build(world, world.engine().screen().Size(), frame_);
    Draw(frame_);
}

void Renderer::SetFontFile(std::string file) {
    fontFile_ = std::move(file);
    font_.reset();
    fontTried_ = false;
}

const Font* Renderer::font() {
    if (!fontTried_ && !fontFile_.empty()) {
        fontTried_ = true;
        font_ = Font::Load(fontFile_);
    }
    return font_.get();
}

void Renderer::TakeContentFrom(Renderer& previous) {
    meshes_ = std::move(previous.meshes_);
    previous.meshes_ = std::make_unique<MeshLibrary>();
    fontFile_ = previous.fontFile_;
    font_ = std::move(previous.font_);
    fontTried_ = previous.fontTried_;
}

}  // namespace rr
