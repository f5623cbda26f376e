/*
 * Declares the shader sources in vertex and fragment pairs; extern is needed because constants at
 * namespace scope otherwise stay private to their source file.
 */
#pragma once
// GLSL of the 3D view.

namespace app::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPointVertex;
extern const char* const kPointFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace app::shaders
