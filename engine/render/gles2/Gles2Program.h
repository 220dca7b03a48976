#pragma once
// The device's shader pairs (GLSL ES 1.00): points to clip space through a scale-and-offset
// uniform; the sprite pair gives a texture modulated by the vertex colour, the solid pair the
// vertex colour alone (for quads whose texture is one white texel: the same pixels), the untinted
// pair the texture alone (for pictures whose vertex colour is opaque white: the same pixels). Each has a
// scaled twin that then scales the colour by a uniform (a fade through black drawn without the
// black), kept apart so that frames outside fades do not pay the multiply in every fragment.
// Attribute locations are fixed so that the vertex layout can be set up before linking.

namespace engine::render::gles2 {

constexpr unsigned int kPositionAttribute = 0;  // vec2, points
constexpr unsigned int kTexCoordAttribute = 1;  // vec2
constexpr unsigned int kColorAttribute = 2;     // vec4 from four normalised bytes

// Compiles and links the program on the current context; 0 (and one log line) on failure.
unsigned int createSpriteProgram(bool scaled);
unsigned int createUntintedProgram(bool scaled);  // the same vertex stage and attributes, no tint
unsigned int createSolidProgram(bool scaled);     // the same vertex stage and attributes, no texture
// Name of the vec4 uniform (2/width, 2/height, -1, -1) that maps points to clip space.
constexpr const char* kProjectionUniform = "u_projection";
// Name of the vec4 uniform (k, k, k, 1) that the scaled programs multiply their colour by;
// (1, 1, 1, 1) once linked.
constexpr const char* kColourScaleUniform = "u_colourScale";

}  // namespace engine::render::gles2
