#include "platform/sdl/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/SymbolAtlas.h"
#include "platform/sdl/InstanceUploadPlan.h"
#include "platform/sdl/MeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <initializer_list>
#include <string>
#include <vector>
#include "platform/sdl/GlApi.h"

namespace cf {

namespace {

constexpr int kMeshKindCount = 5;
// A layer of the symbol atlas: enough for a cube top filling a fifth of a tall phone's width.
constexpr int kSymbolSide = 64;
constexpr GLint kSymbolUnit = 1;
// Compiles the cube shaders with the top-face symbols.
constexpr const char* kTopSymbolsDefine = "#define TOP_SYMBOLS\n";

// Shared by cubes and meshes. Wrapped diffuse keeps the shadow side soft; the ambient leans
// cool from the sky and warm-grey from the ground; the lower part of side faces darkens a
// little so neighbouring cubes read apart. Cubes also get a thin darker rim drawn in the
// shader instead of gaps in the geometry: a gap a fraction of a pixel wide shimmers, while the
// rim fades into its average shade once it gets thinner than a pixel. A cube's symbol is inked
// in a dark shade of a light colour or a pale tint of a dark one, so it reads by lightness
// whatever the hue; the atlas is sampled for every cube fragment, which keeps its level of
// detail defined, and kept only on the top face.
constexpr const char* kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in float vUnlit;
#ifdef TOP_SYMBOLS
flat in float vSymbol;
uniform mediump sampler2DArray uSymbols;
#endif
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uRim;
out vec4 fragColor;
const float kRimWidth = 0.07;
const float kRimShade = 0.2;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = clamp(dot(n, -uLightDir) * 0.8 + 0.2, 0.0, 1.0);
    vec3 ambient = uAmbient * mix(vec3(0.88, 0.86, 0.86), vec3(1.03, 1.04, 1.08), n.y * 0.5 + 0.5);
    float side = 1.0 - smoothstep(0.4, 0.6, abs(n.y));
    float occlusion = mix(1.0, mix(0.74, 1.0, clamp(vLocal.y + 0.5, 0.0, 1.0)), side);
    vec3 an = abs(n);
    vec2 face = an.y > 0.5 ? vLocal.xz : (an.x > 0.5 ? vLocal.yz : vLocal.xy);
    // Derivatives of the smooth coordinates, not of abs() or max(): those kink and speckle.
    vec2 pixel = 2.0 * fwidth(face);
    vec2 edge = abs(face) * 2.0;
    vec2 rims = smoothstep(1.0 - kRimWidth - pixel, 1.0 - kRimWidth + pixel, edge);
    vec2 sharp = 1.0 - smoothstep(vec2(0.5 * kRimWidth), vec2(1.5 * kRimWidth), pixel);
    rims = mix(vec2(kRimWidth), rims, sharp);
    float rim = max(rims.x, rims.y) * uRim;
    occlusion *= 1.0 - kRimShade * rim;
    vec3 shade = (ambient + uLightColor * diffuse) * occlusion;
    vec3 surface = vColor.rgb;
#ifdef TOP_SYMBOLS
    float mark = texture(uSymbols, vec3(vLocal.xz + 0.5, max(vSymbol - 1.0, 0.0))).r;
    mark *= step(0.5, vSymbol) * step(0.5, n.y);
    float lightness = dot(vColor.rgb, vec3(0.299, 0.587, 0.114));
    vec3 ink = lightness > 0.55 ? vColor.rgb * 0.3 : mix(vColor.rgb, vec3(1.0), 0.8);
    surface = mix(surface, ink, mark);
#endif
    vec3 lit = surface * shade;
    fragColor = vec4(mix(lit, vColor.rgb, vUnlit), vColor.a);
}
)";

// What both lit vertex shaders hand to `kLitFragment`; each shader body follows it.
constexpr const char* kLitVertexOutputs = R"(
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out float vUnlit;
#ifdef TOP_SYMBOLS
flat out float vSymbol;
#endif
)";

constexpr const char* kCubeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iPosition;
layout(location = 3) in vec3 iScale;
layout(location = 4) in vec4 iColor;
layout(location = 5) in float iSymbol;
void main() {
    gl_Position = uViewProj * vec4(iPosition + aPosition * iScale, 1.0);
    // Neighbouring cubes touch: where a side face meets the top face of the cube in front at
    // equal depth, the top must win, or a row of side pixels flickers through the seam.
    gl_Position.z += abs(aNormal.y) < 0.5 ? 2e-5 * gl_Position.w : 0.0;
    vNormal = aNormal;
    vLocal = aPosition;
    vColor = iColor;
    vUnlit = 0.0;
    vSymbol = iSymbol;
}
)";

// A mat4 attribute takes four locations, 2 to 5, which is why the colour starts at 6. The inverse
// transpose keeps normals perpendicular to the surface under uneven scaling; the fragment shader
// normalises the result.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iUnlit;
void main() {
    gl_Position = uViewProj * iModel * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    vLocal = aPosition;
    vColor = iColor;
    vUnlit = iUnlit;
}
)";

// Positions arrive in world space because DrawTrails builds the ribbon on the CPU, so there is no
// model matrix.
constexpr const char* kTrailVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

constexpr const char* kTrailFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Each instance is a square turned to the camera. The corners run from -1 to 1 and are multiplied
// by half the size, so a particle of size 2 reaches 1 unit from its centre along the camera's
// right and up directions.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iPosition;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = iPosition + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * iSize);
    gl_Position = uViewProj * vec4(world, 1.0);
    vCorner = aCorner;
    vColor = iColor;
}
)";

// Rounds the square into a disc: full strength up to 0.75 of the radius, then fading to nothing at
// 1. The corners lie at about 1.41 and are discarded.
constexpr const char* kParticleFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = 1.0 - smoothstep(0.75, 1.0, length(vCorner));
    if (alpha <= 0.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Positions are in pixels with y down; `uOrtho` maps them to the screen. Shape and style travel
// per vertex instead of as uniforms, so boxes, rings, triangles and glyphs can share a single draw
// call.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aStyle;
uniform mat4 uOrtho;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vStyle;
void main() {
    gl_Position = uOrtho * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vStyle = aStyle;
}
)";

// vShape: offset from the rect's centre in the rect's own (unturned) frame and its half size,
// in pixels; vStyle: corner radius, the kind (0 box, 1 glyph sampled from the atlas, 2 ring,
// 3 triangle) and the ring's line width. Shapes are distance fields, so edges stay sharp at
// any size.
constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vStyle;
uniform sampler2D uAtlas;
out vec4 fragColor;
float Edge(vec2 p, vec2 a, vec2 b) {
    vec2 e = b - a;
    vec2 w = p - a;
    return length(w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0));
}
float Triangle(vec2 p, vec2 extent) {
    vec2 a = vec2(0.0, -extent.y);
    vec2 b = vec2(extent.x, extent.y);
    vec2 c = vec2(-extent.x, extent.y);
    float d = min(min(Edge(p, a, b), Edge(p, b, c)), Edge(p, c, a));
    float s1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    float s2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    float s3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    bool inside = (s1 >= 0.0 && s2 >= 0.0 && s3 >= 0.0) || (s1 <= 0.0 && s2 <= 0.0 && s3 <= 0.0);
    return inside ? -d : d;
}
void main() {
    float alpha;
    if (vStyle.y > 0.5 && vStyle.y < 1.5) {
        alpha = texture(uAtlas, vUv).r;
    } else {
        float distance;
        if (vStyle.y > 2.5) {
            distance = Triangle(vShape.xy, vShape.zw);
        } else if (vStyle.y > 1.5) {
            float radius = min(vShape.z, vShape.w) - 0.5 * vStyle.z;
            distance = abs(length(vShape.xy) - radius) - 0.5 * vStyle.z;
        } else {
            vec2 q = abs(vShape.xy) - vShape.zw + vec2(vStyle.x);
            distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vStyle.x;
        }
        alpha = clamp(0.5 - distance, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Uploaded byte for byte; PointMeshInstances describes this layout to GL, so a new field needs an
// attribute there and an input in `kMeshVertex`. `unlit` is a float because the shader uses it as
// a blend factor: 0 lit, 1 plain colour.
struct MeshGpuInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    float unlit = 0.0f;
};

struct TrailVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

// Matches attributes 0 to 4 of `kUiVertex`. `shape` holds the offset from the centre and the half
// size, and must be interpolated across the quad for the distance fields to work.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 shape{0.0f};
    glm::vec4 style{0.0f};
};

// True when `object` reached `status`; otherwise logs `failure` with its info log. The same
// checks serve shaders and programs through their own query functions.
template <typename GetStatus, typename GetLog>
bool Check(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog,
           const std::string& failure) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok != 0) {
        return true;
    }
    // Zero-filled, so the message prints as an empty string if the driver writes no log. Longer
    // logs are cut at 2047 characters plus the terminator.
    std::array<char, 2048> log{};
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    LogError("renderer: the " + failure + ": " + log.data());
    return false;
}

GLuint Compile(GLenum stage, std::string_view versionLine, std::string_view body) {
    const std::string source = std::string(versionLine) + "\n" + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// A program the driver may still be compiling and linking: asking how that went waits for it.
struct PendingProgram {
    GLuint program = 0;
    GLuint vertex = 0;
    GLuint fragment = 0;
    const char* name = "";
};

PendingProgram StartLink(std::string_view versionLine, std::string_view vertex,
                         std::string_view fragment, const char* name) {
    PendingProgram pending{glCreateProgram(), Compile(GL_VERTEX_SHADER, versionLine, vertex),
                           Compile(GL_FRAGMENT_SHADER, versionLine, fragment), name};
    glAttachShader(pending.program, pending.vertex);
    glAttachShader(pending.program, pending.fragment);
    glLinkProgram(pending.program);
    return pending;
}

// The linked program, or 0 (error logged).
GLuint FinishLink(const PendingProgram& pending) {
    const std::string name = pending.name;
    const bool vertexOk = Check(pending.vertex, GL_COMPILE_STATUS, glGetShaderiv,
                                glGetShaderInfoLog, name + " vertex shader does not compile");
    const bool fragmentOk = Check(pending.fragment, GL_COMPILE_STATUS, glGetShaderiv,
                                  glGetShaderInfoLog, name + " fragment shader does not compile");
    glDeleteShader(pending.vertex);
    glDeleteShader(pending.fragment);
    if (!vertexOk || !fragmentOk ||
        !Check(pending.program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
               name + " shaders do not link")) {
        glDeleteProgram(pending.program);
        return 0;
    }
    return pending.program;
}

// A new vertex array, bound, with its new buffers.
void NewVertexArray(GLuint& vao, std::initializer_list<GLuint*> buffers) {
    // This only reserves buffer names. The array buffer binding is not part of a vertex array, so
    // callers must still bind the right buffer before each group of FloatAttribute calls.
    glGenVertexArrays(1, &vao);
    for (GLuint* buffer : buffers) {
        glGenBuffers(1, buffer);
    }
    glBindVertexArray(vao);
}

// Records the attribute in the bound vertex array, reading from whichever buffer is bound to
// GL_ARRAY_BUFFER at this moment. Both must be bound first. Divisor 0 advances per vertex, 1 per
// instance.
void FloatAttribute(GLuint location, int components, GLsizei stride, std::size_t offset,
                    GLuint divisor) {
    glEnableVertexAttribArray(location);
    // With a buffer bound, GL takes the pointer argument as a byte offset into it, hence the cast.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

// Streams a whole buffer each frame; orphaning first lets the driver keep drawing the old one.
template <typename T>
void Stream(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(T));
    // Vertex arrays refer to the buffer by name, so replacing its storage leaves their attribute
    // pointers valid. The buffer stays bound afterwards.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
}

}  // namespace

struct GlRenderer::Gpu {
    // A location of -1 is what GL reports for a uniform the program does not use, and setting it
    // is silently ignored.
    struct Program {
        GLuint id = 0;
        GLint viewProj = -1;
        GLint lightDir = -1;
        GLint lightColor = -1;
        GLint ambient = -1;
        GLint rim = -1;
    };
    // A plain handle without a destructor, so entries can move inside the vector without deleting
    // GL objects. Whoever removes one must therefore call Release first.
    struct Batch {
        std::uint32_t id = 0;
        GLuint vao = 0;
        GLuint vbo = 0;
        GpuBatchState state;
        // Cleared at the start of DrawCubes and set for each id the frame sends; batches still
        // unset at the end are released.
        bool used = false;

        void Release() const {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
        }
    };

    /// Cube, mesh, trail, particle and UI, between `StartInit` and `FinishInit`.
    std::array<PendingProgram, 5> compiling;
    Program cube;
    Program mesh;
    GLuint trailProgram = 0;
    GLint trailViewProj = -1;
    GLuint particleProgram = 0;
    GLint particleViewProj = -1;
    GLint particleRight = -1;
    GLint particleUp = -1;
    GLuint uiProgram = 0;
    GLint uiOrtho = -1;
    GLint uiAtlas = -1;

    GLuint meshVbo = 0;
    std::array<GLint, kMeshKindCount> meshFirst{};
    std::array<GLsizei, kMeshKindCount> meshCount{};
    GLuint meshVao = 0;
    GLuint meshInstanceVbo = 0;
    GLuint trailVao = 0;
    GLuint trailVbo = 0;
    GLuint particleVao = 0;
    GLuint particleCornerVbo = 0;
    GLuint particleInstanceVbo = 0;
    GLuint uiVao = 0;
    GLuint uiVbo = 0;
    GLuint atlasTexture = 0;
    std::uint64_t atlasRevision = 0;
    GLuint symbolTexture = 0;
    bool atlasMade = false;

    std::vector<Batch> batches;
    InstanceUploadPlan plan;
    std::vector<MeshGpuInstance> meshInstances;
    std::array<int, 2 * kMeshKindCount> groupStart{};
    std::vector<TrailVertex> trailVertices;
    std::vector<UiVertex> uiVertices;
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::mat4 viewProj{1.0f};
    int drawCalls = 0;

    ~Gpu() {
        for (const Batch& batch : batches) {
            batch.Release();
        }
        const std::array<GLuint, 4> vaos = {meshVao, trailVao, particleVao, uiVao};
        glDeleteVertexArrays(static_cast<GLsizei>(vaos.size()), vaos.data());
        const std::array<GLuint, 6> buffers = {meshVbo,           meshInstanceVbo,     trailVbo,
                                               particleCornerVbo, particleInstanceVbo, uiVbo};
        glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
        glDeleteTextures(1, &atlasTexture);
        glDeleteTextures(1, &symbolTexture);
        for (const GLuint program : {cube.id, mesh.id, trailProgram, particleProgram, uiProgram}) {
            glDeleteProgram(program);
        }
    }

    // Uniforms go to the program in use, so glUseProgram comes first, and `viewProj` must already
    // hold this frame's camera. The light direction must not be zero, as normalising it would
    // divide by zero.
    void UseLit(const Program& program, const DirectionalLight& light, float rim) const {
        const glm::vec3 lightDir = glm::normalize(light.direction);
        glUseProgram(program.id);
        glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(program.lightDir, 1, glm::value_ptr(lightDir));
        glUniform3fv(program.lightColor, 1, glm::value_ptr(light.color));
        glUniform3fv(program.ambient, 1, glm::value_ptr(light.ambient));
        glUniform1f(program.rim, rim);
    }

    // The values are matched by position to the fields of Program, so the order here has to follow
    // the declaration order there.
    static Program Lit(GLuint id) {
        return {id,
                glGetUniformLocation(id, "uViewProj"),
                glGetUniformLocation(id, "uLightDir"),
                glGetUniformLocation(id, "uLightColor"),
                glGetUniformLocation(id, "uAmbient"),
                glGetUniformLocation(id, "uRim")};
    }

    // Cubes draw the shared cube mesh at the start of the mesh buffer.
    void BindMeshGeometry() const {
        // Writes into the vertex array bound by the caller. Cube batches and meshes thereby read
        // the same vertex buffer and differ only in their instance attributes.
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
        FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), 0);
        FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), 0);
    }

    // An instanced draw starts at instance 0, and GL ES 3.0 has no base-instance variant, so a
    // group is selected by moving the attribute offsets. For a first instance of 3, every offset
    // grows by three times the struct size. The mesh vertex array must be bound.
    void PointMeshInstances(int firstInstance) const {
        glBindBuffer(GL_ARRAY_BUFFER, meshInstanceVbo);
        const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(MeshGpuInstance);
        // The matrix is passed column by column: columns 0 to 3 go to locations 2 to 5, each one
        // vec4 further into the struct.
        for (GLuint column = 0; column < 4; ++column) {
            FloatAttribute(2 + column, 4, sizeof(MeshGpuInstance),
                           base + offsetof(MeshGpuInstance, model) + column * sizeof(glm::vec4), 1);
        }
        FloatAttribute(6, 4, sizeof(MeshGpuInstance), base + offsetof(MeshGpuInstance, color), 1);
        FloatAttribute(7, 1, sizeof(MeshGpuInstance), base + offsetof(MeshGpuInstance, unlit), 1);
    }

    Batch& BatchFor(std::uint32_t id) {
        for (Batch& batch : batches) {
            if (batch.id == id) {
                return batch;
            }
        }
        Batch& batch = batches.emplace_back();
        batch.id = id;
        NewVertexArray(batch.vao, {&batch.vbo});
        BindMeshGeometry();
        glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
        FloatAttribute(2, 3, sizeof(CubeInstance), offsetof(CubeInstance, position), 1);
        FloatAttribute(3, 3, sizeof(CubeInstance), offsetof(CubeInstance, scale), 1);
        FloatAttribute(4, 4, sizeof(CubeInstance), offsetof(CubeInstance, color), 1);
        FloatAttribute(5, 1, sizeof(CubeInstance), offsetof(CubeInstance, symbol), 1);
        return batch;
    }
};

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string_view glslVersionLine) {
    StartInit(glslVersionLine);
    return FinishInit();
}

void GlRenderer::StartInit(std::string_view glslVersionLine) {
    building_ = std::make_unique<Gpu>();
    building_->compiling = {
        StartLink(glslVersionLine, std::string(kTopSymbolsDefine) + kLitVertexOutputs + kCubeVertex,
                  std::string(kTopSymbolsDefine) + kLitFragment, "cube"),
        StartLink(glslVersionLine, std::string(kLitVertexOutputs) + kMeshVertex, kLitFragment,
                  "mesh"),
        StartLink(glslVersionLine, kTrailVertex, kTrailFragment, "trail"),
        StartLink(glslVersionLine, kParticleVertex, kParticleFragment, "particle"),
        StartLink(glslVersionLine, kUiVertex, kUiFragment, "ui"),
    };
    // Read while the driver compiles.
    if (!font_.IsLoaded()) {
        font_.LoadSystemFont();
    }
}

bool GlRenderer::FinishInit() {
    std::unique_ptr<Gpu> gpu = std::move(building_);
    gpu->cube = Gpu::Lit(FinishLink(gpu->compiling[0]));
    gpu->mesh = Gpu::Lit(FinishLink(gpu->compiling[1]));
    gpu->trailProgram = FinishLink(gpu->compiling[2]);
    gpu->particleProgram = FinishLink(gpu->compiling[3]);
    gpu->uiProgram = FinishLink(gpu->compiling[4]);
    if (gpu->cube.id == 0 || gpu->mesh.id == 0 || gpu->trailProgram == 0 ||
        gpu->particleProgram == 0 || gpu->uiProgram == 0) {
        return false;
    }
    gpu->trailViewProj = glGetUniformLocation(gpu->trailProgram, "uViewProj");
    gpu->particleViewProj = glGetUniformLocation(gpu->particleProgram, "uViewProj");
    gpu->particleRight = glGetUniformLocation(gpu->particleProgram, "uCameraRight");
    gpu->particleUp = glGetUniformLocation(gpu->particleProgram, "uCameraUp");
    gpu->uiOrtho = glGetUniformLocation(gpu->uiProgram, "uOrtho");
    gpu->uiAtlas = glGetUniformLocation(gpu->uiProgram, "uAtlas");

    std::vector<MeshVertex> vertices;
    for (int kind = 0; kind < kMeshKindCount; ++kind) {
        gpu->meshFirst[static_cast<std::size_t>(kind)] = static_cast<GLint>(vertices.size());
        AppendMesh(static_cast<MeshKind>(kind), vertices);
        gpu->meshCount[static_cast<std::size_t>(kind)] =
            static_cast<GLsizei>(vertices.size()) - gpu->meshFirst[static_cast<std::size_t>(kind)];
    }
    glGenBuffers(1, &gpu->meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);

    NewVertexArray(gpu->meshVao, {&gpu->meshInstanceVbo});
    gpu->BindMeshGeometry();

    NewVertexArray(gpu->trailVao, {&gpu->trailVbo});
    glBindBuffer(GL_ARRAY_BUFFER, gpu->trailVbo);
    FloatAttribute(0, 3, sizeof(TrailVertex), offsetof(TrailVertex, position), 0);
    FloatAttribute(1, 4, sizeof(TrailVertex), offsetof(TrailVertex, color), 0);

    const std::array<glm::vec2, 4> corners = {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f),
                                              glm::vec2(-1.0f, 1.0f), glm::vec2(1.0f, 1.0f)};
    NewVertexArray(gpu->particleVao, {&gpu->particleCornerVbo, &gpu->particleInstanceVbo});
    glBindBuffer(GL_ARRAY_BUFFER, gpu->particleCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    FloatAttribute(0, 2, sizeof(glm::vec2), 0, 0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->particleInstanceVbo);
    FloatAttribute(1, 3, sizeof(Particle), offsetof(Particle, position), 1);
    FloatAttribute(2, 1, sizeof(Particle), offsetof(Particle, size), 1);
    FloatAttribute(3, 4, sizeof(Particle), offsetof(Particle, color), 1);

    NewVertexArray(gpu->uiVao, {&gpu->uiVbo});
    glBindBuffer(GL_ARRAY_BUFFER, gpu->uiVbo);
    FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position), 0);
    FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv), 0);
    FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color), 0);
    FloatAttribute(3, 4, sizeof(UiVertex), offsetof(UiVertex, shape), 0);
    FloatAttribute(4, 4, sizeof(UiVertex), offsetof(UiVertex, style), 0);
    glBindVertexArray(0);

    glGenTextures(1, &gpu->atlasTexture);
    glBindTexture(GL_TEXTURE_2D, gpu->atlasTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // The symbols stay bound to a unit of their own; only the cube shader samples it.
    glGenTextures(1, &gpu->symbolTexture);
    glActiveTexture(GL_TEXTURE0 + kSymbolUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, gpu->symbolTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> symbols = DrawSymbolAtlas(kSymbolSide);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, kSymbolSide, kSymbolSide, kTopSymbolCount, 0,
                 GL_RED, GL_UNSIGNED_BYTE, symbols.data());
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(gpu->cube.id);
    glUniform1i(glGetUniformLocation(gpu->cube.id, "uSymbols"), kSymbolUnit);
    gpu_ = std::move(gpu);
    return true;
}

void GlRenderer::Draw(const RenderFrame& frame, glm::ivec2 viewportSize) {
    // Init must have returned true before, as `gpu_` is null until then.
    Gpu& gpu = *gpu_;
    gpu.drawCalls = 0;
    lastUploadedCubes_ = 0;
    const CameraView& camera = frame.camera;
    gpu.viewProj = camera.projection * camera.view;
    // The columns of the inverse view matrix are the camera's axes and position in world space:
    // column 0 points right, 1 up, and 3 is the position. Trails and particles use them to face
    // the camera.
    const glm::mat4 cameraToWorld = glm::inverse(camera.view);
    gpu.cameraPosition = glm::vec3(cameraToWorld[3]);
    gpu.cameraRight = glm::normalize(glm::vec3(cameraToWorld[0]));
    gpu.cameraUp = glm::normalize(glm::vec3(cameraToWorld[1]));

    glViewport(0, 0, viewportSize.x, viewportSize.y);
    glClearColor(camera.clearColor.x, camera.clearColor.y, camera.clearColor.z,
                 camera.clearColor.w);
    // glClear obeys the depth mask, so depth writes must be on here or the old depth values would
    // survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed (x right, y up, z forward), which mirrors the meshes' winding
    // on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawCubes(frame);
    DrawMeshes(frame, false);

    // Everything see-through: tested against the solid scene but not hiding each other.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(frame, true);
    // Trails are flat ribbons whose winding depends on how they bend relative to the view, so
    // culling would drop parts of them. Particles and UI quads are also drawn without it.
    glDisable(GL_CULL_FACE);
    DrawTrails(frame);
    DrawParticles(frame);

    // The UI ignores the scene's depth; its items cover each other purely in the order they are
    // listed.
    glDisable(GL_DEPTH_TEST);
    DrawUi(frame, viewportSize);

    // Hands depth writing back switched on, whatever the see-through passes needed.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    lastDrawCalls_ = gpu.drawCalls;
}

void GlRenderer::DrawCubes(const RenderFrame& frame) {
    Gpu& gpu = *gpu_;
    for (Gpu::Batch& batch : gpu.batches) {
        batch.used = false;
    }
    // The rim strength of 1 turns on the dark cube edges; DrawMeshes passes 0 to leave them off.
    gpu.UseLit(gpu.cube, frame.light, 1.0f);
    for (const CubeBatch& source : frame.cubeBatches) {
        Gpu::Batch& batch = gpu.BatchFor(source.id);
        batch.used = true;
        // `batch.state` describes what the buffer held after the last upload, so it must be passed
        // in before the lines below update it.
        gpu.plan.Build(source, batch.state);
        const int count = static_cast<int>(source.instances.size());
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
        // The new storage comes without data, and the ranges below then fill it. With 100 cubes
        // the capacity becomes 125; the minimum of 1 covers an empty batch.
        if (gpu.plan.reallocate) {
            // Headroom so a batch that grows a little does not reallocate every frame.
            batch.state.capacity = std::max(count + count / 4, 1);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(batch.state.capacity * sizeof(CubeInstance)),
                         nullptr, GL_DYNAMIC_DRAW);
        }
        for (const InstanceRange& range : gpu.plan.ranges) {
            glBufferSubData(GL_ARRAY_BUFFER,
                            static_cast<GLintptr>(range.first * sizeof(CubeInstance)),
                            static_cast<GLsizeiptr>(range.count * sizeof(CubeInstance)),
                            source.instances.data() + range.first);
        }
        lastUploadedCubes_ += gpu.plan.InstanceCount();
        // Written only after the upload, so that the next frame's plan starts from what is really
        // in the buffer.
        batch.state.valid = true;
        batch.state.count = count;
        batch.state.version = source.version;
        if (count > 0) {
            glDrawArraysInstanced(GL_TRIANGLES, gpu.meshFirst[0], gpu.meshCount[0], count);
            ++gpu.drawCalls;
        }
    }
    // A batch the game stopped sending frees its buffer.
    std::erase_if(gpu.batches, [](const Gpu::Batch& batch) {
        // Released inside the predicate because erasing the entry alone would leave its GL objects
        // behind.
        if (!batch.used) {
            batch.Release();
        }
        return !batch.used;
    });
}

// Called twice per frame, the solid pass first: it sorts and uploads the instances of both passes,
// and the see-through pass draws from that buffer and from `groupStart`.
void GlRenderer::DrawMeshes(const RenderFrame& frame, bool translucent) {
    Gpu& gpu = *gpu_;
    if (!translucent) {
        // One upload for both passes, grouped by (translucent, kind) with a counting sort.
        std::array<int, 2 * kMeshKindCount> counts{};
        const auto group = [](const MeshInstance& mesh) {
            // An alpha below 0.999 moves a mesh five groups up, so a see-through mesh of kind 2
            // lands in group 7. The margin keeps nearly opaque colours in the solid pass.
            return (mesh.color.w < 0.999f ? kMeshKindCount : 0) + static_cast<int>(mesh.kind);
        };
        for (const MeshInstance& mesh : frame.meshes) {
            ++counts[static_cast<std::size_t>(group(mesh))];
        }
        // A running sum turns counts into start positions: counts 2, 0, 3 give starts 0, 2, 2, and
        // the next group begins at 5.
        int start = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            gpu.groupStart[i] = start;
            start += counts[i];
        }
        gpu.meshInstances.resize(frame.meshes.size());
        // A copy is advanced while filling, because `groupStart` itself must still hold the
        // beginnings when drawing. Meshes of one group keep the order they have in the frame.
        std::array<int, 2 * kMeshKindCount> next = gpu.groupStart;
        for (const MeshInstance& mesh : frame.meshes) {
            const int slot = next[static_cast<std::size_t>(group(mesh))]++;
            gpu.meshInstances[static_cast<std::size_t>(slot)] = {mesh.model, mesh.color,
                                                                 mesh.unlit ? 1.0f : 0.0f};
        }
        if (frame.meshes.empty()) {
            return;
        }
        Stream(gpu.meshInstanceVbo, gpu.meshInstances);
    }
    if (frame.meshes.empty()) {
        return;
    }
    gpu.UseLit(gpu.mesh, frame.light, 0.0f);
    glBindVertexArray(gpu.meshVao);
    const int total = static_cast<int>(frame.meshes.size());
    for (int kind = 0; kind < kMeshKindCount; ++kind) {
        const std::size_t g = static_cast<std::size_t>(kind + (translucent ? kMeshKindCount : 0));
        const int first = gpu.groupStart[g];
        // A group ends where the next begins; the last one has no successor and ends at the total.
        const int end = g + 1 < gpu.groupStart.size() ? gpu.groupStart[g + 1] : total;
        if (end == first) {
            continue;
        }
        gpu.PointMeshInstances(first);
        glDrawArraysInstanced(GL_TRIANGLES, gpu.meshFirst[static_cast<std::size_t>(kind)],
                              gpu.meshCount[static_cast<std::size_t>(kind)], end - first);
        ++gpu.drawCalls;
    }
}

void GlRenderer::DrawTrails(const RenderFrame& frame) {
    Gpu& gpu = *gpu_;
    gpu.trailVertices.clear();
    for (const Trail& trail : frame.trails) {
        if (trail.pointCount < 2) {
            continue;
        }
        const glm::vec3* points = frame.trailPoints.data() + trail.firstPoint;
        const int n = trail.pointCount;
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);
            const glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[std::max(i - 1, 0)];
            glm::vec3 side = glm::cross(tangent, gpu.cameraPosition - points[i]);
            const float length = glm::length(side);
            side = length > 1e-6f ? side / length : gpu.cameraRight;
            const float halfWidth =
                0.5f * trail.width * (trail.tailWidth + (1.0f - trail.tailWidth) * t);
            const glm::vec3 left = points[i] - side * halfWidth;
            const glm::vec3 right = points[i] + side * halfWidth;
            glm::vec4 color = trail.color;
            color.w *= trail.tailAlpha + (1.0f - trail.tailAlpha) * t;
            // One strip for every trail, right then left at each point: each segment's two
            // triangles are (right, left, next right) and (left, next right, next left).
            // Trails join through two repeated vertices, whose triangles have no area.
            if (i == 0 && !gpu.trailVertices.empty()) {
                const TrailVertex last = gpu.trailVertices.back();
                gpu.trailVertices.push_back(last);
                gpu.trailVertices.push_back({right, color});
            }
            gpu.trailVertices.push_back({right, color});
            gpu.trailVertices.push_back({left, color});
        }
    }
    if (gpu.trailVertices.empty()) {
        return;
    }
    Stream(gpu.trailVbo, gpu.trailVertices);
    glUseProgram(gpu.trailProgram);
    glUniformMatrix4fv(gpu.trailViewProj, 1, GL_FALSE, glm::value_ptr(gpu.viewProj));
    glBindVertexArray(gpu.trailVao);
    // Trails skim the cube tops: pull them towards the camera so they never flicker into them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(gpu.trailVertices.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++gpu.drawCalls;
}

void GlRenderer::DrawParticles(const RenderFrame& frame) {
    Gpu& gpu = *gpu_;
    if (frame.particles.empty()) {
        return;
    }
    // The frame's particles are uploaded as they are, so the attribute offsets set in Init have to
    // follow the Particle struct.
    Stream(gpu.particleInstanceVbo, frame.particles);
    glUseProgram(gpu.particleProgram);
    glUniformMatrix4fv(gpu.particleViewProj, 1, GL_FALSE, glm::value_ptr(gpu.viewProj));
    glUniform3fv(gpu.particleRight, 1, glm::value_ptr(gpu.cameraRight));
    glUniform3fv(gpu.particleUp, 1, glm::value_ptr(gpu.cameraUp));
    glBindVertexArray(gpu.particleVao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.particles.size()));
    ++gpu.drawCalls;
}

void GlRenderer::DrawUi(const RenderFrame& frame, glm::ivec2 viewportSize) {
    Gpu& gpu = *gpu_;
    gpu.uiVertices.clear();
    // `turn` is the cosine and sine of the quad's rotation about `center`; the shape
    // coordinates stay in the unturned frame.
    const auto quad = [&](glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                          glm::vec4 color, glm::vec2 center, glm::vec2 half, glm::vec4 style,
                          glm::vec2 turn = {1.0f, 0.0f}) {
        const auto vertex = [&](float x, float y, float u, float v) {
            const glm::vec2 local{x - center.x, y - center.y};
            const glm::vec2 turned{local.x * turn.x - local.y * turn.y,
                                   local.x * turn.y + local.y * turn.x};
            gpu.uiVertices.push_back(
                {center + turned, {u, v}, color, {local.x, local.y, half.x, half.y}, style});
        };
        vertex(min.x, min.y, uvMin.x, uvMin.y);
        vertex(max.x, min.y, uvMax.x, uvMin.y);
        vertex(max.x, max.y, uvMax.x, uvMax.y);
        vertex(min.x, min.y, uvMin.x, uvMin.y);
        vertex(max.x, max.y, uvMax.x, uvMax.y);
        vertex(min.x, max.y, uvMin.x, uvMax.y);
    };
    for (const UiItem& item : frame.ui) {
        if (item.color.w <= 0.0f) {
            continue;
        }
        if (item.kind == UiItemKind::Text) {
            if (!font_.IsLoaded()) {
                continue;
            }
            for (const GlyphQuad& glyph :
                 texts_.QuadsFor(frame.TextOf(item), item.textPixelSize, item.bold, item.align,
                                 item.position, item.size)) {
                quad(glyph.min, glyph.max, glyph.uvMin, glyph.uvMax, item.color, glyph.min,
                     glm::vec2(0.0f), {0.0f, 1.0f, 0.0f, 0.0f});
            }
            continue;
        }
        const glm::vec2 half = item.size * 0.5f;
        const glm::vec2 center = item.position + half;
        const float radius = std::clamp(item.cornerRadius, 0.0f, std::min(half.x, half.y));
        glm::vec2 min = item.position;
        glm::vec2 max = item.position + item.size;
        if (item.kind == UiItemKind::Image) {
            const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
            if (fill <= 0.0f) {
                continue;
            }
            // The shape stays the whole rect's, so a partly filled bar keeps its rounded ends.
            if (item.fillDirection == FillDirection::Horizontal) {
                max.x = min.x + item.size.x * fill;
            } else {
                min.y = max.y - item.size.y * fill;
            }
        }
        const float kind = item.shape == UiShape::Ring       ? 2.0f
                           : item.shape == UiShape::Triangle ? 3.0f
                                                             : 0.0f;
        quad(min, max, glm::vec2(0.0f), glm::vec2(0.0f), item.color, center, half,
             {radius, kind, item.lineWidth, 0.0f},
             {std::cos(item.rotation), std::sin(item.rotation)});
    }
    texts_.EndFrame();
    if (gpu.uiVertices.empty()) {
        return;
    }
    if (gpu.atlasRevision != font_.Revision()) {
        gpu.atlasRevision = font_.Revision();
        glBindTexture(GL_TEXTURE_2D, gpu.atlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const auto [first, end] = font_.TakeChangedRows();
        if (!gpu.atlasMade) {
            gpu.atlasMade = true;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0,
                         GL_RED, GL_UNSIGNED_BYTE, font_.Pixels().data());
        } else if (end > first) {
            glTexSubImage2D(
                GL_TEXTURE_2D, 0, 0, first, FontAtlas::kAtlasSize, end - first, GL_RED,
                GL_UNSIGNED_BYTE,
                font_.Pixels().data() + static_cast<std::size_t>(first) * FontAtlas::kAtlasSize);
        }
    }
    Stream(gpu.uiVbo, gpu.uiVertices);
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(viewportSize.x),
                                       static_cast<float>(viewportSize.y), 0.0f, -1.0f, 1.0f);
    glUseProgram(gpu.uiProgram);
    glUniformMatrix4fv(gpu.uiOrtho, 1, GL_FALSE, glm::value_ptr(ortho));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.atlasTexture);
    glUniform1i(gpu.uiAtlas, 0);
    glBindVertexArray(gpu.uiVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(gpu.uiVertices.size()));
    ++gpu.drawCalls;
}

}  // namespace cf
