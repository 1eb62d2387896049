/*
 * Draws with OpenGL: lit shapes as instanced draws out of one shared mesh buffer, and loose quads
 * gathered into batches by texture. A frame starts with BeginFrame; SetInstances uploads the
 * instances before DrawInstances draws runs of them, and quads go through BeginBatch, AddQuad and
 * EndBatch. The program, vertex array, texture, blending, culling and depth writes last set are
 * kept in members, so that repeating a setting costs no GL call. That works only while later
 * changes to them go through the setters here.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The lit programs come in four variants, by two definitions put before the sources:
// TEXTURED samples the instance's texture; FLAT_FACES lights each vertex instead of each pixel,
// for closed shapes with flat faces drawn from outside (boxes), where every pixel of a face has
// the vertices' normal and the side facing the camera is known, so the picture is the same.
//
// Lambert lighting from both sides of a surface; the far side of a face (as GL winds it) gets
// 0.6 of the light.
const char* LitCommon = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec3 Light(vec3 normal, float side) { return uAmbient + uLightColor * (abs(dot(normal, uToLight)) * side); }
)";

// Per vertex: the mesh's position, normal and texture coordinates. Per instance (a divisor of
// one): MeshInstance's fields.
const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModelViewProjection;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iTextureTransform;
layout(location = 12) in float iLit;
flat out vec4 vColor;
#ifdef FLAT_FACES
uniform float uSideLight;  // the light's share on the side drawn
#else
out vec3 vNormal;
flat out float vLit;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vColor = iColor;
#ifdef FLAT_FACES
    if (iLit > 0.5) vColor.rgb *= Light(normalize(iNormalMatrix * aNormal), uSideLight);
#else
    vNormal = iNormalMatrix * aNormal;
    vLit = iLit;
#endif
#ifdef TEXTURED
    vUv = aUv * iTextureTransform.zw + iTextureTransform.xy;
#endif
    gl_Position = iModelViewProjection * vec4(aPosition, 1.0);
})";

// Interpolated normals come out shorter than one, so they are normalized again for each pixel.
// With light 1, ambient 0.2 and a normal 60 degrees off the light, a front face gets 0.2 + 0.5 =
// 0.7 and a back face 0.2 + 0.5 * 0.6 = 0.5. Alpha is not lit.
const char* LitFragment = R"(
flat in vec4 vColor;
#ifndef FLAT_FACES
in vec3 vNormal;
flat in float vLit;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
#ifndef FLAT_FACES
    if (vLit > 0.5) color.rgb *= Light(normalize(vNormal), gl_FrontFacing ? 1.0 : 0.6);
#endif
    fragColor = color;
})";

// Batch vertices carry no model matrix: their positions must already be in the space that
// uViewProjection starts from, world or screen pixels.
const char* BatchVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

// There is no untextured variant: a quad without a texture samples the white one, which multiplies
// its colour by 1.
const char* BatchFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); })";

// GL joins the two strings into one source, so the version line in the prefix comes first, as GLSL
// requires. A failed compile throws with the start of the driver's log, up to 1023 characters.
unsigned Compile(GLenum kind, const std::string& prefix, const char* source) {
    unsigned shader = glCreateShader(kind);
    const char* parts[] = {prefix.c_str(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader compile error: ") + log);
    }
    return shader;
}

/// `prefix` comes first in both shaders: the version line and any definitions.
unsigned Link(const std::string& prefix, const char* vertex, const char* fragment) {
    // Needs a current GL context. Deleting the shaders after linking only marks them: they stay
    // while attached and go when the program is deleted, so the caller has just the program to
    // free.
    unsigned program = glCreateProgram();
    unsigned vs = Compile(GL_VERTEX_SHADER, prefix, vertex), fs = Compile(GL_FRAGMENT_SHADER, prefix, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("shader link error");
    return program;
}

// A triangle with two corners at one point (at a sphere's pole or a cone's tip, where a ring
// of the mesh shrinks to a point, up to rounding): it covers no pixel.
bool ZeroArea(const Mesh& mesh, const uint32_t* corners) {
    // The cross product's length is twice the area, and its square is compared to spare a root.
    // The limit is a length of 1e-6: a right triangle with legs of 0.0005 gives 2.5e-7 and is
    // dropped, one with legs of 0.01 gives 1e-4 and stays.
    const Vector3 &a = mesh.positions[corners[0]], &b = mesh.positions[corners[1]], &c = mesh.positions[corners[2]];
    return Vector3::Cross(b - a, c - a).SqrMagnitude() < 1e-12f;
}

// These must match the layout locations in LitVertex. A matrix takes one location per column, so
// the mat4 fills 3 to 6 and the mat3 fills 7 to 9.
constexpr GLuint InstanceMatrix = 3, InstanceNormal = 7, InstanceColor = 10, InstanceTexture = 11, InstanceLit = 12;

// Points the per-instance attributes at instance `first` of the bound instance buffer.
void PointInstanceAttributes(size_t first) {
    // glVertexAttribPointer writes into the bound vertex array and remembers the buffer bound to
    // GL_ARRAY_BUFFER at the time, so both must be bound before this is called.
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    auto at = [first](size_t offset) { return reinterpret_cast<void*>(first * sizeof(MeshInstance) + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(InstanceMatrix + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, modelViewProjection) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(InstanceNormal + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normalMatrix) + c * 3 * sizeof(float)));
    glVertexAttribPointer(InstanceColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    // The offset and the scale side by side, read as one vec4.
    glVertexAttribPointer(InstanceTexture, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, textureOffset)));
    glVertexAttribPointer(InstanceLit, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, lit)));
}

}  // namespace

static_assert(offsetof(MeshInstance, textureScale) == offsetof(MeshInstance, textureOffset) + sizeof(Vector2),
              "the texture's offset and scale are read as one vec4");

// Needs a current GL context, and throws if a shader fails to compile or link. The light is set
// last because SetLight writes to the linked lit programs.
Renderer::Renderer() {
    for (bool flatFaces : {false, true})
        for (bool textured : {false, true}) {
            std::string prefix = std::string("#version 330 core\n") + (flatFaces ? "#define FLAT_FACES\n" : "") +
                                 (textured ? "#define TEXTURED\n" : "") + LitCommon;
            unsigned id = Link(prefix, LitVertex, LitFragment);
            // A uniform that a variant does not use has location -1, and GL ignores writes to -1.
            // So uSideLight, or uTexture below, can be set without asking which variant has it.
            _lit[flatFaces][textured] = {id, glGetUniformLocation(id, "uToLight"), glGetUniformLocation(id, "uLightColor"),
                                         glGetUniformLocation(id, "uAmbient"), glGetUniformLocation(id, "uSideLight")};
            glUseProgram(id);
            glUniform1i(glGetUniformLocation(id, "uTexture"), 0);
        }
    _batchProgram = Link("#version 330 core\n", BatchVertexShader, BatchFragment);
    _batchUniforms = {glGetUniformLocation(_batchProgram, "uViewProjection"), glGetUniformLocation(_batchProgram, "uTexture")};
    // Every program samples texture unit 0.
    glUseProgram(_batchProgram);
    glUniform1i(_batchUniforms.texture, 0);
    // The calls above bypass UseProgram and its record, so no program is left bound behind its
    // back.
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);

    glGenVertexArrays(1, &_batchVao);
    glGenBuffers(1, &_batchVbo);
    glBindVertexArray(_batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    glEnableVertexAttribArray(0);
    // The batch's vertex array remembers _batchVbo with these pointers. FlushBatch can therefore
    // give the buffer new storage each time without describing the layout again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
    BuildMeshes();

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Without mipmaps the minifying filter has to be set: GL's default one expects them, and the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    SetLight({});
}

// The GL context must still be current here, which is why RenderSystem destroys its renderer
// before its window.
Renderer::~Renderer() {
    glDeleteVertexArrays(1, &_meshVao);
    for (unsigned buffer : {_meshVbo, _meshEbo, _instanceVbo, _batchVbo}) glDeleteBuffers(1, &buffer);
    for (auto& [handle, texture] : _textures) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &_whiteTexture);
    glDeleteVertexArrays(1, &_batchVao);
    for (const auto& variants : _lit)
        for (const LitProgram& program : variants) glDeleteProgram(program.id);
    glDeleteProgram(_batchProgram);
}

// Every level of every shape in one vertex buffer and one index buffer, behind one vertex array
// that also reads the instance buffer: a draw switches no buffers.
void Renderer::BuildMeshes() {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    // _meshes is indexed by the numeric value of PrimitiveType, here and in DrawInstances, so
    // those values must run from 0 without gaps.
    for (size_t shape = 0; shape < _meshes.size(); ++shape) {
        auto type = static_cast<PrimitiveType>(shape);
        for (int level = 0; level < MeshDetail::Levels(type); ++level) {
            const Mesh& mesh = MeshDetail::Level(type, level);
            MeshRange& range = _meshes[shape][static_cast<size_t>(level)];
            // A vertex is 8 floats: position 3, normal 3, texture coordinates 2. Indices keep
            // counting from their own mesh's first vertex and the draw adds baseVertex: after a
            // mesh of 24 vertices the array holds 192 floats, so the next mesh starts at 192 / 8 =
            // 24.
            range.baseVertex = static_cast<int>(vertices.size() / 8);
            range.firstIndex = indices.size();
            for (size_t i = 0; i < mesh.positions.size(); ++i)
                vertices.insert(vertices.end(), {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z, mesh.normals[i].x,
                                                 mesh.normals[i].y, mesh.normals[i].z, mesh.uvs[i].x, mesh.uvs[i].y});
            // Drawn without the triangles that cover nothing (colliders keep the whole mesh): the
            // rasteriser sets each one up after shading its corners, only to find it empty.
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
                if (!ZeroArea(mesh, &mesh.indices[i])) indices.insert(indices.end(), &mesh.indices[i], &mesh.indices[i] + 3);
            // Counted after the empty triangles are left out, so it can be less than the mesh's
            // own index count.
            range.indexCount = static_cast<int>(indices.size() - range.firstIndex);
        }
    }
    glGenVertexArrays(1, &_meshVao);
    glGenBuffers(1, &_meshVbo);
    glGenBuffers(1, &_meshEbo);
    glGenBuffers(1, &_instanceVbo);
    glBindVertexArray(_meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, _meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so _meshVao must be bound by now and
    // must stay bound until the function unbinds it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (GLuint attribute = InstanceMatrix; attribute <= InstanceLit; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // A divisor of one moves the attribute on once per instance instead of once per vertex.
        // The loop covers locations 3 to 12, each matrix column included.
        glVertexAttribDivisor(attribute, 1);
    }
    PointInstanceAttributes(0);
    glBindVertexArray(0);
}

// This and the setters below skip the GL call when the record already has the value. A direct GL
// call elsewhere would leave the record stale, and a later change could be skipped wrongly.
void Renderer::UseProgram(unsigned program) {
    if (program == _currentProgram) return;
    glUseProgram(program);
    _currentProgram = program;
}

void Renderer::BindVertexArray(unsigned vao) {
    if (vao == _currentVao) return;
    glBindVertexArray(vao);
    _currentVao = vao;
}

void Renderer::BindTexture(unsigned texture) {
    if (texture == _currentTexture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    _currentTexture = texture;
}

void Renderer::SetBlending(bool on) {
    if (on == _blending) return;
    if (on) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    _blending = on;
}

// Takes GL_FRONT, GL_BACK, or 0 for no culling. Culling is enabled only when coming from 0;
// between the two faces only the face changes.
void Renderer::SetCulling(unsigned face) {
    if (face == _culledFace) return;
    if (face == 0) glDisable(GL_CULL_FACE);
    else {
        if (_culledFace == 0) glEnable(GL_CULL_FACE);
        glCullFace(face);
    }
    _culledFace = face;
}

void Renderer::SetDepthWrites(bool on) {
    if (on == _depthWrites) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    _depthWrites = on;
}

// Clears obey the scissor box but not the viewport. The first clear therefore runs with the
// scissor test off to reach the bars, and the second with it on to keep the background inside the
// frame.
void Renderer::BeginFrame(const FrameRect& frame, const Color& background) {
    _counts = {};
    // The bars around the frame: the whole drawable area black first.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(frame.x, frame.y, frame.width, frame.height);
    glScissor(frame.x, frame.y, frame.width, frame.height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepth(1.0);
    // Clearing depth obeys the depth mask, and a batch or a transparent run may have left writes
    // off. Without this the last frame's depths would remain and hide new shapes.
    SetDepthWrites(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    SetBlending(true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Uniforms belong to a program, so the same light goes to all four lit variants. The direction is
// negated because the shaders want the way towards the light.
void Renderer::SetLight(const LightSettings& light) {
    Vector3 toLight = -light.direction.Normalized();
    for (const auto& variants : _lit)
        for (const LitProgram& program : variants) {
            UseProgram(program.id);
            glUniform3f(program.toLight, toLight.x, toLight.y, toLight.z);
            glUniform3f(program.lightColor, light.color.r, light.color.g, light.color.b);
            glUniform3f(program.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
        }
}

// Replaces the instances of any earlier call, so runs must be drawn before the next one. Storage
// never shrinks: frames of 100, 40 and 250 instances allocate room for 100, 100 and 250.
void Renderer::SetInstances(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // New storage each frame (the driver may still be reading the last frame's), grown to the
    // largest frame seen.
    _instanceCapacity = std::max(_instanceCapacity, instances.size());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(MeshInstance)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data());
}

// Draws one run of instances that share a shape, level, texture, transparency and mirroring. The
// run's first and count index the array last given to SetInstances. An empty run changes no state
// and is not counted.
void Renderer::DrawInstances(const InstanceRun& run) {
    if (run.count == 0) return;
    const MeshRange& mesh = _meshes[static_cast<size_t>(run.shape)][static_cast<size_t>(run.level)];
    // A missing or empty texture selects the untextured program rather than the white texture,
    // which spares a lookup for each pixel.
    const bool textured = run.texture && run.texture->Width() > 0;
    // Seen from outside, the built-in shapes' faces wind clockwise on screen (GL's back faces),
    // or counter-clockwise once mirrored; opaque closed shapes hide the faces turned away.
    const bool outsideOnly = !run.transparent && run.shape != PrimitiveType::Quad;
    // Culling leaves just the outer side of a box visible, so one side factor holds for the whole
    // draw. A transparent box shows both sides and needs gl_FrontFacing for each pixel.
    const bool flatFaces = outsideOnly && run.shape == PrimitiveType::Box;
    const LitProgram& program = _lit[flatFaces][textured];
    UseProgram(program.id);
    // The same shares as in LitFragment: outer faces are GL's back faces and get 0.6, or front
    // faces once mirrored and get 1.
    if (flatFaces) glUniform1f(program.sideLight, run.mirrored ? 1.0f : 0.6f);
    BindVertexArray(_meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // The draw call below takes no first instance, so the attribute pointers are moved to the
    // run's start instead. With first = 10, instance 0 of the draw reads element 10 of the buffer.
    PointInstanceAttributes(run.first);
    if (textured) BindTexture(TextureFor(run.texture));
    // Transparent shapes still test depth but do not write it, so they never hide what is drawn
    // after them.
    SetDepthWrites(!run.transparent);
    // This culls the side turned away: an unmirrored sphere's outer faces are back faces, so its
    // front faces go.
    SetCulling(!outsideOnly ? 0 : run.mirrored ? GL_BACK : GL_FRONT);
    // An opaque colour without a texture covers what is behind it: no need to blend.
    SetBlending(run.transparent || textured);
    // The index offset is in bytes: a firstIndex of 36 becomes 144.
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT,
                                      reinterpret_cast<void*>(mesh.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(run.count),
                                      mesh.baseVertex);
    ++_counts.draws;
    _counts.triangles += static_cast<long>(run.count) * (mesh.indexCount / 3);
}

// Returns the GL texture for `texture`, uploading it first if its version differs from the one
// recorded. An upload leaves that texture bound; callers bind the result anyway, which then costs
// nothing.
unsigned Renderer::TextureFor(const Texture2D* texture) {
    if (!texture || texture->Width() == 0) return _whiteTexture;
    ObjectHandle handle = texture->Handle();
    // The key packs both parts of the handle, slot above generation: slot 2, generation 5 gives
    // 0x200000005. A handle that differs in either part gets its own GL texture, and entries stay
    // until the renderer is destroyed.
    GpuTexture& gpu = _textures[(static_cast<uint64_t>(handle.slot) << 32) | handle.generation];
    if (!gpu.id) glGenTextures(1, &gpu.id);
    if (gpu.version != texture->Version()) {
        BindTexture(gpu.id);
        // Stored top row first; GL wants the bottom row first, so v runs downwards in the image.
        std::vector<uint8_t> flipped(texture->Pixels().size());
        size_t row = static_cast<size_t>(texture->Width()) * 4;
        // Row y goes to height - 1 - y: in an image 4 rows high, row 0 lands in row 3. At 4 bytes
        // a pixel the rows fit GL's default alignment without padding.
        for (int y = 0; y < texture->Height(); ++y)
            std::copy_n(texture->Pixels().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                        flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(texture->Height() - 1 - y) * row));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        GLint filter = texture->Smooth() ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        gpu.version = texture->Version();
    }
    return gpu.id;
}

// Starts a batch and discards quads not yet flushed. The view-projection is copied and used by
// each flush until the next BeginBatch. Depth writes stay off afterwards, until DrawInstances or
// BeginFrame sets them.
void Renderer::BeginBatch(const Matrix4x4& viewProjection, bool depthTest) {
    _batch.clear();
    _batchTexture = nullptr;
    _batchViewProjection = viewProjection;
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    SetDepthWrites(false);
}

void Renderer::AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs, const Color& color,
                       const Texture2D* texture) {
    // Quads keep their order, so a change of texture has to draw what is waiting first. Textures
    // A, A, B, A make three draws, so callers save draws by grouping quads. The texture is kept as
    // a pointer and read at the flush, so it must live until then.
    if (texture != _batchTexture && !_batch.empty()) FlushBatch();
    _batchTexture = texture;
    // Corners 0, 1, 2 and 0, 2, 3 split the quad along its diagonal, so the corners must be given
    // in order around its edge.
    for (int i : {0, 1, 2, 0, 2, 3}) _batch.push_back({corners[static_cast<size_t>(i)], uvs[static_cast<size_t>(i)], color});
}

// Sets all the state it needs, since instanced draws may have run in between. Culling is off, so a
// quad shows from both sides whatever its winding. The texture and view-projection are kept, so
// more quads can follow.
void Renderer::FlushBatch() {
    if (_batch.empty()) return;
    SetCulling(0);
    SetBlending(true);
    UseProgram(_batchProgram);
    glUniformMatrix4fv(_batchUniforms.viewProjection, 1, GL_FALSE, _batchViewProjection.Data());
    BindTexture(TextureFor(_batchTexture));
    BindVertexArray(_batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batch.size() * sizeof(BatchVertex)), _batch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_batch.size()));
    ++_counts.draws;
    _counts.triangles += static_cast<long>(_batch.size() / 3);
    _batch.clear();
}

// Without this call the last quads would not be drawn. The depth test comes back on for batches
// that turned it off.
void Renderer::EndBatch() {
    FlushBatch();
    glEnable(GL_DEPTH_TEST);
}

// Hands the queued commands to the driver without waiting for the GPU to finish them, as glFinish
// would.
void Renderer::Flush() { glFlush(); }

// Returns RGBA rows, top row first, the order TextureFor expects of a Texture2D. It waits until
// the drawing is done, and must run before the swap, after which the back buffer's content is
// undefined.
std::vector<uint8_t> Renderer::ReadPixels(const FrameRect& frame) const {
    const int width = frame.width, height = frame.height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(frame.x, frame.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
    return topDown;
}

}  // namespace engine
