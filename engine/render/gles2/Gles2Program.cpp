#include "engine/render/gles2/Gles2Program.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"

namespace engine::render::gles2 {

namespace {

const char* const kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The sprite pair: a texture modulated by the vertex colour.
const char* const kFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// A picture drawn untinted (white and opaque at every corner, so v_color is exactly 1.0): the
// texture alone, the same bits without the multiply and the colour varying.
const char* const kUntintedFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// The same, its colour then scaled by u_colourScale: on the screen during a fade, what the black
// lets through (k, k, k, 1). Only fades use it: the multiply costs every fragment of every other
// frame, and times exactly 1.0 would change no bit.
const char* const kScaledFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_colourScale;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color * u_colourScale;
}
)";

// Solid quads (the fade's black, one-colour pictures): the vertex colour alone, exactly what the
// sprite pair gives them (their texture is one white texel, 1.0 in every channel), without the
// texture fetch, which is most of a fragment's cost on a software rasterizer.
const char* const kSolidFragmentSource = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// An untinted picture scaled: what the scaled sprite pair gives it (times 1.0 changes no bit).
const char* const kScaledUntintedFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_colourScale;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_colourScale;
}
)";

const char* const kScaledSolidFragmentSource = R"(
precision mediump float;
uniform vec4 u_colourScale;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color * u_colourScale;
}
)";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(std::size_t(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("gles2: %s shader does not compile: %s", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
            infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* fragmentSource, bool textured, bool scaled) {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("gles2: %s%s program does not link: %s", scaled ? "scaled " : "", textured ? "sprite" : "solid",
            infoLog(program, true).c_str());
        glDeleteProgram(program);
        return 0;
    }
    glUseProgram(program);
    if (textured) glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    if (scaled) glUniform4f(glGetUniformLocation(program, kColourScaleUniform), 1.0f, 1.0f, 1.0f, 1.0f);
    return program;
}

}  // namespace

unsigned int createSpriteProgram(bool scaled) {
    return link(scaled ? kScaledFragmentSource : kFragmentSource, true, scaled);
}

unsigned int createUntintedProgram(bool scaled) {
    return link(scaled ? kScaledUntintedFragmentSource : kUntintedFragmentSource, true, scaled);
}

unsigned int createSolidProgram(bool scaled) {
    return link(scaled ? kScaledSolidFragmentSource : kSolidFragmentSource, false, scaled);
}

}  // namespace engine::render::gles2
