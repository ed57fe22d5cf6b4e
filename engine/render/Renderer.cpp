/*
 * Takes a frame from world to backend: Render updates its records, has a FrameBuilder refill the
 * one DrawList it keeps, then calls Draw. The count and scene name are set before WantsFrame is
 * asked, so they advance even when gathering is skipped.
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/FrameBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace rr {

Renderer::Renderer() : _meshes(std::make_unique<MeshLibrary>()) {}

// Defined here because destroying the unique_ptr needs the complete Font type.
Renderer::~Renderer() = default;

void Renderer::Render(World& world) {
    ++_framesRendered;
    const auto& scenes = world.LoadedScenes();
    _sceneDrawn = scenes.empty() ? "" : scenes.back()->Name();
    if (!WantsFrame())
        return;
    FrameBuilder(*_meshes, font()).Build(world, world.engine().screen().Size(), _frame);
    Draw(_frame);
}

void Renderer::SetFontFile(std::string file) {
    _fontFile = std::move(file);
    _font.reset();
    _fontTried = false;
}

const Font* Renderer::font() {
    // A failed load is not retried until SetFontFile clears the flag.
    if (!_fontTried && !_fontFile.empty()) {
        _fontTried = true;
        _font = Font::Load(_fontFile);
    }
    return _font.get();
}

void Renderer::TakeContentFrom(Renderer& previous) {
    _meshes = std::move(previous._meshes);
    // The previous renderer gets a fresh library because meshes() dereferences the pointer
    // unchecked.
    previous._meshes = std::make_unique<MeshLibrary>();
    _fontFile = previous._fontFile;
    _font = std::move(previous._font);
    _fontTried = previous._fontTried;
}

}  // namespace rr
