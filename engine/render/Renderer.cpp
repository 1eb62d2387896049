#include "engine/render/Renderer.h"

#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
})";

const char* LitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uOffset;
uniform vec2 uScale;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 color = uColor * texture(uTexture, vUv * uScale + uOffset);
    if (uLit) {
        vec3 n = normalize(vNormal);
        float diffuse = abs(dot(n, -normalize(uLightDirection)));
        if (!gl_FrontFacing) diffuse *= 0.6;
        color.rgb *= uAmbient + uLightColor * diffuse;
    }
    fragColor = color;
})";

const char* BatchVertexShader = R"(#version 330 core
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

const char* BatchFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); })";

unsigned Compile(GLenum kind, const char* source) {
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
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

unsigned Link(const char* vertex, const char* fragment) {
    unsigned program = glCreateProgram();
    unsigned vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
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

void SetMatrix(unsigned program, const char* name, const Matrix4x4& matrix) {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, matrix.Data());
}

}  // namespace

Renderer::Renderer() {
    _litProgram = Link(LitVertex, LitFragment);
    _batchProgram = Link(BatchVertexShader, BatchFragment);
    glGenVertexArrays(1, &_batchVao);
    glGenBuffers(1, &_batchVbo);
    glBindVertexArray(_batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Renderer::~Renderer() {
    for (GpuMesh& mesh : _meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
    for (auto& [handle, texture] : _textures) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &_whiteTexture);
    glDeleteVertexArrays(1, &_batchVao);
    glDeleteBuffers(1, &_batchVbo);
    glDeleteProgram(_litProgram);
    glDeleteProgram(_batchProgram);
}

void Renderer::BeginFrame(const FrameRect& frame, const Color& background) {
    // The bars around the frame: the whole drawable area black first.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(frame.x, frame.y, frame.width, frame.height);
    glScissor(frame.x, frame.y, frame.width, frame.height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

const Renderer::GpuMesh& Renderer::MeshFor(PrimitiveType shape) {
    GpuMesh& gpu = _meshes[static_cast<size_t>(shape)];
    if (gpu.vao) return gpu;
    const Mesh& mesh = Mesh::Primitive(shape);
    std::vector<float> interleaved;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        interleaved.insert(interleaved.end(), {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z, mesh.normals[i].x,
                                               mesh.normals[i].y, mesh.normals[i].z, mesh.uvs[i].x, mesh.uvs[i].y});
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    return gpu;
}

unsigned Renderer::TextureFor(const Texture2D* texture) {
    if (!texture || texture->Width() == 0) return _whiteTexture;
    ObjectHandle handle = texture->Handle();
    GpuTexture& gpu = _textures[(static_cast<uint64_t>(handle.slot) << 32) | handle.generation];
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.version != texture->Version()) {
        // Stored top row first; GL wants the bottom row first, so v runs downwards in the image.
        std::vector<uint8_t> flipped(texture->Pixels().size());
        size_t row = static_cast<size_t>(texture->Width()) * 4;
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

void Renderer::DrawMesh(PrimitiveType shape, const Matrix4x4& model, const Matrix4x4& viewProjection, const Material& material,
                        const LightSettings& light) {
    const GpuMesh& mesh = MeshFor(shape);
    glUseProgram(_litProgram);
    SetMatrix(_litProgram, "uModel", model);
    SetMatrix(_litProgram, "uViewProjection", viewProjection);
    glUniform4f(glGetUniformLocation(_litProgram, "uColor"), material.color.r, material.color.g, material.color.b,
                material.transparent ? material.color.a : 1.0f);
    glUniform2f(glGetUniformLocation(_litProgram, "uOffset"), material.textureOffset.x, material.textureOffset.y);
    glUniform2f(glGetUniformLocation(_litProgram, "uScale"), material.textureScale.x, material.textureScale.y);
    glUniform1i(glGetUniformLocation(_litProgram, "uLit"), material.lit ? 1 : 0);
    glUniform3f(glGetUniformLocation(_litProgram, "uLightDirection"), light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(glGetUniformLocation(_litProgram, "uLightColor"), light.color.r, light.color.g, light.color.b);
    glUniform3f(glGetUniformLocation(_litProgram, "uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(material.texture.Get()));
    glUniform1i(glGetUniformLocation(_litProgram, "uTexture"), 0);
    glDepthMask(material.transparent ? GL_FALSE : GL_TRUE);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void Renderer::BeginBatch(const Matrix4x4& viewProjection, bool depthTest) {
    _batch.clear();
    _batchTexture = nullptr;
    _batchViewProjection = viewProjection;
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

void Renderer::AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs, const Color& color,
                       const Texture2D* texture) {
    if (texture != _batchTexture && !_batch.empty()) FlushBatch();
    _batchTexture = texture;
    for (int i : {0, 1, 2, 0, 2, 3}) _batch.push_back({corners[static_cast<size_t>(i)], uvs[static_cast<size_t>(i)], color});
}

void Renderer::FlushBatch() {
    if (_batch.empty()) return;
    glUseProgram(_batchProgram);
    SetMatrix(_batchProgram, "uViewProjection", _batchViewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(_batchTexture));
    glUniform1i(glGetUniformLocation(_batchProgram, "uTexture"), 0);
    glBindVertexArray(_batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batch.size() * sizeof(BatchVertex)), _batch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_batch.size()));
    glBindVertexArray(0);
    _batch.clear();
}

void Renderer::EndBatch() {
    FlushBatch();
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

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
