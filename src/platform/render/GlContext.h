#pragma once
// Binding the drawing layer to the OpenGL ES 3.0 context that SDL created (by the runtime in the
// game, by HiddenGlWindow in tests and tools).

namespace pelloria {

// Loads the GL entry points and prepares the shared resources (programs, default textures).
// The context must be current. Logs and returns false when the context lacks OpenGL ES 3.0.
[[nodiscard]] bool InitGl();

// Call before the context is destroyed: frees the shared programs and pooled render targets. GL
// objects still held afterwards are forgotten instead of deleted.
void ShutdownGl();

// True between a successful InitGl() and ShutdownGl().
bool IsGlReady();

}  // namespace pelloria
