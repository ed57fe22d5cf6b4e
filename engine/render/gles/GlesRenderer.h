#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace rr {

/// The OpenGL ES 3.0 / WebGL2 backend: lit, instanced meshes (one draw per mesh), the ropes'
/// tubes, blob shadows, world text and particles, then the canvases, each list of quads in one
/// draw. It needs a current context; GPU objects are made at the first frame.
class GlesRenderer final : public Renderer {
public:
    /// A program per big shape, up to the last one; the small shapes share one more.
    static constexpr int kQuadShapes = static_cast<int>(QuadShape::Last) + 1;

    GlesRenderer();
    ~GlesRenderer() override;

    /// The context is gone (a lost WebGL context): every GPU object is forgotten without being
    /// deleted, and made again at the next frame, on whatever context is current then.
    void OnContextLost();

protected:
    void Draw(const DrawList& frame) override;

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        int indexCount = 0;
    };

    bool CreateGpuObjects();
    void DeleteGpuObjects();
    const GpuMesh& Upload(const MeshData& mesh);
    void DrawBackground(const DrawList& frame);
    void DrawMeshes(const DrawList& frame);
    void DrawQuads(const std::vector<QuadVertex>& quads, const Mat4& matrix);
    unsigned QuadProgram(int kind);
    void UploadAtlas();

    bool _ready = false;
    bool _broken = false;
    unsigned _meshProgram = 0;
    unsigned _quadPrograms[kQuadShapes] = {};
    unsigned _smallShapesProgram = 0;
    unsigned _instanceBuffer = 0;
    unsigned _quadVao = 0;
    unsigned _quadBuffer = 0;
    unsigned _quadIndices = 0;
    int _quadCapacity = 0;
    unsigned _tubeVao = 0;
    unsigned _tubeBuffers[4] = {};
    unsigned _atlas = 0;
    bool _atlasUploaded = false;
    std::unordered_map<const MeshData*, GpuMesh> _meshes;
};

}  // namespace rr
