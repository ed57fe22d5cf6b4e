/*
 * Paints a DrawList with OpenGL ES 3. The first Draw creates the programs, buffers and the atlas
 * texture; each Draw then paints the background, the opaque meshes and tubes, the shadows, the
 * transparent meshes, the labels and last the overlay. Meshes and tubes share one program and
 * differ in where the instance attributes come from, while quads go through variants of one
 * fragment shader picked by shape. The passes share GL state such as the depth mask, culling and
 * bound program, so their order matters.
 */
#include "engine/render/gles/GlesRenderer.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/gles/Shaders.h"
#include "engine/rope/RopeTube.h"

namespace rr {
namespace {

// Attribute slots of the mesh program; the per-instance ones follow the vertex's own.
enum MeshSlot : unsigned {
    // No location is bound or looked up in this code, so the vertex shader has to declare these
    // same numbers.
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel = 3,  // four columns: 3 to 6
    kColor = 7,
    kGloss = 8,
};

// Does not ask whether compiling worked; an error shows when Link checks the program.
unsigned Compile(GLenum type, const char* source) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Logs longer than the buffer are cut; GL ends the text with a zero within the size given.
std::string InfoLog(unsigned shader) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    return log;
}

// Only the link's status is asked for (a shader that did not compile fails the link too): each
// question waits for the GPU to catch up, which on the page holds the frame up.
unsigned Link(const char* vertex, const char* fragment) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment);
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        // The shaders' own logs are read too, and before the shaders are deleted, since a compile
        // error is reported there.
        Log::Error(std::string("A shader program did not link: ") + log + InfoLog(vs) +
                   InfoLog(fs));
        glDeleteProgram(program);
        // 0 is never a valid program name, so callers test for it as failure.
        program = 0;
    }
    // The linked program keeps its code. While attached, the shaders are only marked, and they go
    // when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// Writes to the program in use, so `program` must be the one last given to glUseProgram. A name
// the program lacks gives location -1, which GL ignores.
void SetVec3(unsigned program, const char* name, Vec3 value) {
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void SetMatrix(unsigned program, const char* name, const Mat4& value) {
    // No transposing: glm stores matrices by column, as GL reads them.
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(value));
}

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The instance attributes read from the bound instance buffer, one step per instance.
void PointInstanceAttributes() {
    // Each pointer call records the buffer bound at that moment in the bound vertex array, so both
    // must be bound before this is called.
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A matrix attribute fills four slots, one per column: column 2 goes to slot 5 and starts 32
    // bytes into the model matrix.
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(MeshInstance, model) + column * sizeof(Vec4)));
        // A divisor of 1 holds the value for a whole instance instead of stepping at each vertex.
        glVertexAttribDivisor(kModel + column, 1);
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(kColor, 1);
    glEnableVertexAttribArray(kGloss);
    glVertexAttribPointer(kGloss, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshInstance, gloss)));
    glVertexAttribDivisor(kGloss, 1);
}

Vec3 Rgb(Color c) {
    return Vec3(c);
}

// The KIND a quad's program is compiled with. Big shapes have one each, as a software
// rasteriser's cost per pixel matters over their area; the small ones share one, so that fewer
// programs are compiled before the first frames. An unknown shape is drawn as a rect.
constexpr QuadShape kOwnPrograms[] = {QuadShape::Glyph, QuadShape::Rect, QuadShape::RoundedRect,
                                      QuadShape::Button, QuadShape::SoftCircle};
constexpr int kSmallShapes = -1;

// The shape travels as a float because it is a vertex attribute. The result is either kSmallShapes
// or the number of a shape with its own program, so an out-of-range value cannot index past the
// programs.
int ProgramKind(float shape) {
    const int kind = static_cast<int>(shape);
    if (std::find(std::begin(kOwnPrograms), std::end(kOwnPrograms), static_cast<QuadShape>(kind)) !=
        std::end(kOwnPrograms))
        return kind;
    return kind > 0 && kind <= static_cast<int>(QuadShape::Last)
               ? kSmallShapes
               : static_cast<int>(QuadShape::Rect);
}

}  // namespace

GlesRenderer::GlesRenderer() = default;

// If GPU objects exist, their context must still be current here; after a loss OnContextLost has
// to come first.
GlesRenderer::~GlesRenderer() {
    DeleteGpuObjects();
}

// Returns the renderer to its state before the first Draw, so the next one builds everything
// again. DeleteGpuObjects ends with it for the same reason.
void GlesRenderer::OnContextLost() {
    // The objects died with the context: forget their names, delete nothing.
    _ready = false;
    // A failure belonged to the old context; the new one gets its own attempt.
    _broken = false;
    _meshProgram = 0;
    for (unsigned& program : _quadPrograms)
        program = 0;
    _smallShapesProgram = 0;
    _instanceBuffer = _quadVao = _quadBuffer = _quadIndices = _tubeVao = _atlas = 0;
    for (unsigned& buffer : _tubeBuffers)
        buffer = 0;
    // The index buffer went too: capacity 0 makes the next DrawQuads fill a new one.
    _quadCapacity = 0;
    _atlasUploaded = false;
    _meshes.clear();
}

bool GlesRenderer::CreateGpuObjects() {
    // Every program is linked before anything is drawn: asking how a link went waits for the GPU,
    // and mid-frame that wait would take in compiling whatever was drawn before.
    _meshProgram = Link(shaders::kMeshVertex, shaders::kMeshFragment);
    if (!_meshProgram || !QuadProgram(kSmallShapes))
        return false;
    for (const QuadShape shape : kOwnPrograms) {
        if (!QuadProgram(static_cast<int>(shape)))
            return false;
    }
    // Must exist before the first Upload, which ties each mesh's vertex array to it. It gets its
    // contents at each draw.
    glGenBuffers(1, &_instanceBuffer);

    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadBuffer);
    glGenBuffers(1, &_quadIndices);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, shape)));
    // The index buffer binding is part of the vertex array, so DrawQuads reaches this buffer by
    // binding _quadVao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);

    // The tubes: positions, normals and uvs in buffers of their own, refilled every frame; their
    // instance attributes are constants set before each draw.
    glGenVertexArrays(1, &_tubeVao);
    glGenBuffers(4, _tubeBuffers);
    glBindVertexArray(_tubeVao);
    glBindBuffer(GL_ARRAY_BUFFER, _tubeBuffers[0]);
    glEnableVertexAttribArray(kPosition);
    // A stride of 0 means tightly packed, as each tube buffer holds a single attribute.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _tubeBuffers[1]);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _tubeBuffers[2]);
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _tubeBuffers[3]);
    // Unbound so that a later index buffer binding cannot change the tubes' vertex array.
    glBindVertexArray(0);

    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // A single empty texel gives the quad programs a complete texture to sample until a font's
    // atlas arrives.
    const unsigned char empty = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
    // The default minifying filter wants mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Does nothing unless creation finished, so calling it twice, or before the first Draw, is
// harmless.
void GlesRenderer::DeleteGpuObjects() {
    if (!_ready)
        return;
    for (const auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }
    glDeleteVertexArrays(1, &_quadVao);
    glDeleteVertexArrays(1, &_tubeVao);
    glDeleteBuffers(1, &_quadBuffer);
    glDeleteBuffers(1, &_quadIndices);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(4, _tubeBuffers);
    glDeleteTextures(1, &_atlas);
    glDeleteProgram(_meshProgram);
    // Slots of shapes without a program of their own hold 0, which GL ignores.
    for (const unsigned program : _quadPrograms)
        glDeleteProgram(program);
    glDeleteProgram(_smallShapesProgram);
    OnContextLost();
}

// Uploads a mesh the first time it is seen and finds it by address afterwards. The contents are
// read just that once, so a MeshData must keep its address and stay unchanged while its entry
// lives.
const GlesRenderer::GpuMesh& GlesRenderer::Upload(const MeshData& mesh) {
    auto found = _meshes.find(&mesh);
    if (found != _meshes.end())
        return found->second;
    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    // The vertex pointers above keep their own buffer; from here on, pointers refer to the
    // instance buffer that the meshes share.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    PointInstanceAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return _meshes.emplace(&mesh, gpu).first->second;
}

// Asked each frame, so a font that arrives late is picked up on the next Draw. Once uploaded, the
// atlas stays until the context goes.
void GlesRenderer::UploadAtlas() {
    if (_atlasUploaded)
        return;
    const Font* f = font();
    if (!f)
        return;
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // Texels are one byte and rows follow each other without padding. At the default alignment of
    // 4, a width of 510 would be read as rows of 512 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, f->AtlasSize(), f->AtlasSize(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, f->Atlas().data());
    _atlasUploaded = true;
}

void GlesRenderer::Draw(const DrawList& frame) {
    if (_broken)
        return;
    if (!_ready) {
        if (!CreateGpuObjects()) {
            _broken = true;  // logged once; the game goes on without pictures
            return;
        }
        _ready = true;
    }
    UploadAtlas();
    glViewport(0, 0, static_cast<GLsizei>(frame.viewport.x),
               static_cast<GLsizei>(frame.viewport.y));
    // Clearing obeys the depth mask, so a mask left off would keep last frame's depths.
    glDepthMask(GL_TRUE);
    glClearColor(frame.lighting.backgroundBottom.r, frame.lighting.backgroundBottom.g,
                 frame.lighting.backgroundBottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque picture stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBackground(frame);
    if (frame.hasCamera)
        DrawMeshes(frame);
    // The overlay lies on top in painting order, whatever depth the scene left behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // One unit is one pixel, with the origin at the bottom left.
    const Mat4 pixels = glm::ortho(0.0f, frame.viewport.x, 0.0f, frame.viewport.y, -1.0f, 1.0f);
    DrawQuads(frame.overlay, pixels);
    glBindVertexArray(0);
}

void GlesRenderer::DrawBackground(const DrawList& frame) {
    const Vec2 size = frame.viewport;
    const Color top = frame.lighting.backgroundTop;
    const Color bottom = frame.lighting.backgroundBottom;
    const Vec4 plain{static_cast<float>(QuadShape::Rect), 0.0f, 0.0f, 0.0f};
    // Corners go bottom left, bottom right, top left, top right, the order DrawQuads' indices
    // expect. The gradient comes from blending the corner colours across the quad.
    const std::vector<QuadVertex> quad = {{{0, 0, 0}, {}, bottom, {}, plain},
                                          {{size.x, 0, 0}, {}, bottom, {}, plain},
                                          {{0, size.y, 0}, {}, top, {}, plain},
                                          {{size.x, size.y, 0}, {}, top, {}, plain}};
    // With the test off no depth is written either, so the background cannot hide the scene.
    glDisable(GL_DEPTH_TEST);
    // These quads turn counter-clockwise, and DrawMeshes makes clockwise the front, so culling
    // would drop them.
    glDisable(GL_CULL_FACE);
    DrawQuads(quad, glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f));
}

void GlesRenderer::DrawMeshes(const DrawList& frame) {
    const Mat4 viewProjection = frame.projection * frame.view;
    const Lighting& light = frame.lighting;
    glUseProgram(_meshProgram);
    SetMatrix(_meshProgram, "uViewProjection", viewProjection);
    SetVec3(_meshProgram, "uEye", frame.eye);
    // The light's colours go over linear, as the shader lights in linear space.
    const auto linear = [](Color c) { return Rgb(c) * Rgb(c); };
    SetVec3(_meshProgram, "uLightDirection", glm::normalize(light.lightDirection));
    // Squaring stands in for the display curve: a channel of 0.5 goes over as 0.25.
    SetVec3(_meshProgram, "uLightColor", linear(light.lightColor));
    SetVec3(_meshProgram, "uSky", linear(light.skyColor));
    SetVec3(_meshProgram, "uGround", linear(light.groundColor));

    // Our triangles turn clockwise on screen when seen from outside: the world is left-handed.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    const auto drawInstances = [this](const MeshData& mesh, const MeshInstance* instances,
                                      std::size_t count) {
        // Comes first, because a new mesh binds buffers of its own and leaves no vertex array
        // bound.
        const GpuMesh& gpu = Upload(mesh);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // Replaces the buffer's contents for each draw. The vertex arrays refer to the buffer by
        // name, so their pointers stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)),
                     instances, GL_STREAM_DRAW);
        glBindVertexArray(gpu.vao);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
    };
    for (const MeshBatch& batch : frame.opaque)
        drawInstances(*batch.mesh, batch.instances.data(), batch.instances.size());

    glUseProgram(_meshProgram);
    glBindVertexArray(_tubeVao);
    for (const TubeDraw& tube : frame.tubes) {
        const RopeTubeMesh& mesh = *tube.mesh;
        // Relies on _tubeVao being bound: the index buffer is attached to whichever vertex array
        // is current. The element size is worked out at compile time, so an empty list is not
        // read.
        const auto upload = [](unsigned buffer, GLenum target, const auto& data) {
            glBindBuffer(target, buffer);
            glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(data[0])),
                         data.data(), GL_STREAM_DRAW);
        };
        upload(_tubeBuffers[0], GL_ARRAY_BUFFER, mesh.positions);
        upload(_tubeBuffers[1], GL_ARRAY_BUFFER, mesh.normals);
        upload(_tubeBuffers[2], GL_ARRAY_BUFFER, mesh.uvs);
        upload(_tubeBuffers[3], GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        // Tube positions are already in world space, so the model matrix changes nothing.
        const Mat4 identity(1.0f);
        // These slots have no array enabled in _tubeVao, so the shader reads the constant set here
        // for each vertex.
        for (unsigned column = 0; column < 4; ++column)
            glVertexAttrib4fv(kModel + column, glm::value_ptr(identity[static_cast<int>(column)]));
        glVertexAttrib4fv(kColor, glm::value_ptr(tube.color));
        glVertexAttrib1f(kGloss, 0.45f);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
    }

    // Shadows lie on the board: tested against what stands in front, never hiding anything.
    glDepthMask(GL_FALSE);
    // Quads carry no promise about which side faces the eye, so culling is off while they are
    // drawn.
    glDisable(GL_CULL_FACE);
    DrawQuads(frame.shadows, viewProjection);

    // DrawQuads switched to its own program. The uniforms set above belong to the mesh program and
    // still hold.
    glUseProgram(_meshProgram);
    glEnable(GL_CULL_FACE);
    // Depth writes are still off, so transparent meshes are hidden by opaque ones but not by each
    // other. Only neighbours are joined: meshes A, A, B, A make three draws, since gathering the
    // last A would break the order.
    for (std::size_t i = 0; i < frame.transparent.size();) {
        // A run of one mesh goes in one draw; the instances keep their far-to-near order.
        std::vector<MeshInstance> run;
        const MeshData* mesh = frame.transparent[i].mesh;
        for (; i < frame.transparent.size() && frame.transparent[i].mesh == mesh; ++i)
            run.push_back(frame.transparent[i].instance);
        drawInstances(*mesh, run.data(), run.size());
    }
    glDisable(GL_CULL_FACE);
    DrawQuads(frame.labels, viewProjection);
    // Puts the mask back for whatever draws next.
    glDepthMask(GL_TRUE);
}

// `kind` must be kSmallShapes or come from kOwnPrograms, as it indexes the array directly. The
// reference stores the new program in its slot, so each is linked once per context.
unsigned GlesRenderer::QuadProgram(int kind) {
    unsigned& program = kind == kSmallShapes ? _smallShapesProgram : _quadPrograms[kind];
    if (!program) {
        // The shape's number goes right after the version line, which must come first.
        const std::string source = shaders::kQuadFragment;
        const std::size_t line = source.find('\n') + 1;
        const std::string fragment = source.substr(0, line) + "#define KIND " +
                                     std::to_string(kind) + "\n" + source.substr(line);
        program = Link(shaders::kQuadVertex, fragment.c_str());
    }
    return program;
}

// Expects four vertices per quad, in world space or pixels as the matrix demands. Depth, culling
// and blending are left as the caller set them.
void GlesRenderer::DrawQuads(const std::vector<QuadVertex>& quads, const Mat4& matrix) {
    if (quads.empty())
        return;
    const int count = static_cast<int>(quads.size() / 4);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // Bound before the indices are refilled, since that upload goes to the buffer attached to this
    // vertex array.
    glBindVertexArray(_quadVao);
    if (count > _quadCapacity) {
        // At least doubling keeps refills rare: with room for 100, a call with 120 quads makes
        // room for 200. The indices do not depend on the quads drawn, so they serve later calls
        // too.
        _quadCapacity = std::max(count, _quadCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(_quadCapacity) * 6);
        for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(_quadCapacity); ++q) {
            const std::uint32_t a = q * 4;
            // Quad 1, for example, gets 4, 5, 6 and 6, 5, 7.
            indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadVertex)),
                 quads.data(), GL_STREAM_DRAW);
    // One draw per run of quads of one program, in painting order.
    const auto kindOf = [&](int quad) {
        // Only a quad's first vertex is asked, so its four vertices must agree on the shape.
        return ProgramKind(quads[static_cast<std::size_t>(quad) * 4].shape.x);
    };
    // Quads are not sorted by program, because blended quads that overlap depend on their order.
    // Rect, Rect, Glyph, Rect therefore takes three draws.
    for (int first = 0; first < count;) {
        const int kind = kindOf(first);
        int end = first + 1;
        while (end < count && kindOf(end) == kind)
            ++end;
        const unsigned program = QuadProgram(kind);
        glUseProgram(program);
        SetMatrix(program, "uMatrix", matrix);
        // Unit 0 is where the atlas was bound above.
        glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
        // Six indices per quad, and the offset is in bytes: a run starting at quad 3 begins at 3 *
        // 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, (end - first) * 6, GL_UNSIGNED_INT,
                       Offset(static_cast<std::size_t>(first) * 6 * sizeof(std::uint32_t)));
        first = end;
    }
}

}  // namespace rr
