#pragma once
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/MeshLibrary.h"

namespace rr {

class Font;
class World;

/// A drawing backend. The engine calls Render once per frame, after the tweens and before the
/// routines waiting for the end of the frame: it gathers the world's frame into a DrawList and
/// hands it to the backend's Draw.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();

    /// Draws one frame of the world: the 3D scene, world text, then the canvas.
    void Render(World& world);

    /// The built-in shapes and the game's models.
    MeshLibrary& meshes() { return *_meshes; }
    /// The content file of the font every text is drawn in; read at the first frame with text.
    void SetFontFile(std::string file);
    /// The font, read on first use (the built-in one when its file cannot be read; nullptr only
    /// when no font file was set).
    const Font* font();

    /// The last frame gathered (empty for a backend that draws nothing).
    const DrawList& LastFrame() const { return _frame; }
    /// Frames rendered so far.
    long FramesRendered() const { return _framesRendered; }
    /// The newest loaded scene as the last frame was rendered ("" before the first frame): a
    /// scene loaded at a frame's start is in it, one loaded during the frame is not yet.
    const std::string& SceneDrawn() const { return _sceneDrawn; }

    /// Takes the models and the font of the renderer this one replaces.
    void TakeContentFrom(Renderer& previous);

protected:
    /// Whether Render gathers the frame at all (the null backend skips it unless asked).
    virtual bool WantsFrame() const { return true; }
    /// Draws a gathered frame.
    virtual void Draw(const DrawList& frame) = 0;

private:
    std::unique_ptr<MeshLibrary> _meshes;
    std::string _fontFile;
    std::unique_ptr<Font> _font;
    bool _fontTried = false;
    DrawList _frame;
    long _framesRendered = 0;
    std::string _sceneDrawn;
};

}  // namespace rr
