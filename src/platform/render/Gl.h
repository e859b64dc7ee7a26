/*
 * Declares one function pointer for each OpenGL ES call the drawing layer uses, all from a single
 * table of names. With the library's own prototypes switched off, the GLES header supplies types
 * and constants, and code calls gl::BindTexture rather than glBindTexture. GlContext.cpp expands
 * the same table twice more, to define the pointers as null and to fill them during InitGl().
 * Until that has succeeded no pointer may be called, and Session() returning nonzero is the sign
 * that a session is running.
 */
#pragma once
// OpenGL ES 3.0 entry points of the drawing layer, loaded through SDL so that the same code runs on
// desktop Mesa and on phones. Only files of this folder include this header.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <cstdint>

namespace pelloria::gl {

// Each row holds the pointer type, the name used inside this namespace and the GL symbol to look
// up. The row for Clear, for example, becomes "extern PFNGLCLEARPROC Clear;" here, "PFNGLCLEARPROC
// Clear = nullptr;" in GlContext.cpp, and a lookup of the string "glClear" at load time. A new
// entry point therefore needs one row and nothing else. The type must belong to the symbol,
// because the loader casts the address with reinterpret_cast and the compiler cannot notice a
// mismatch. Every row is also a requirement: one symbol that resolves to null makes InitGl() fail.
#define PELLORIA_GL_FUNCTIONS(X)                                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)         \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)            \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation) \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                  \
    X(PFNGLBINDBUFFERRANGEPROC, BindBufferRange, glBindBufferRange)   \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)   \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)   \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation, glBlendEquation)         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate) \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
    X(PFNGLCLEARPROC, Clear, glClear)                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                  \
    X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)         \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, CompressedTexImage2D, glCompressedTexImage2D) \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)         \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)            \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)         \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers) \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)         \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)            \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)      \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays) \
    X(PFNGLDISABLEPROC, Disable, glDisable)                           \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)            \
    X(PFNGLENABLEPROC, Enable, glEnable)                              \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(PFNGLFINISHPROC, Finish, glFinish)                              \
    X(PFNGLFENCESYNCPROC, FenceSync, glFenceSync)                     \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync, glClientWaitSync)      \
    X(PFNGLDELETESYNCPROC, DeleteSync, glDeleteSync)                  \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D) \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                  \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)   \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)               \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)   \
    X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform, glGetActiveUniform) \
    X(PFNGLGETACTIVEUNIFORMBLOCKIVPROC, GetActiveUniformBlockiv, glGetActiveUniformBlockiv) \
    X(PFNGLGETACTIVEUNIFORMSIVPROC, GetActiveUniformsiv, glGetActiveUniformsiv) \
    X(PFNGLGETERRORPROC, GetError, glGetError)                        \
    X(PFNGLGETFLOATVPROC, GetFloatv, glGetFloatv)                     \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)               \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog) \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)            \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog) \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)               \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                     \
    X(PFNGLGETSTRINGIPROC, GetStringi, glGetStringi)                  \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, GetUniformBlockIndex, glGetUniformBlockIndex) \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation) \
    X(PFNGLISENABLEDPROC, IsEnabled, glIsEnabled)                     \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)               \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                  \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)            \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                  \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)         \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)         \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                     \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                     \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv, glUniform1iv)                  \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                  \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding, glUniformBlockBinding) \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv) \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                  \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, VertexAttribIPointer, glVertexAttribIPointer) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer) \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)

// Rows follow each other without separators, so an expansion macro has to bring its own semicolon.
// The symbol goes unused here but must stay a parameter, since every row passes three arguments.
// This helper is undefined after use, while the table stays defined for GlContext.cpp to expand
// again.
#define PELLORIA_GL_DECLARE(type, name, symbol) extern type name;
// These are plain globals shared by all users of the header, and the storage lives in
// GlContext.cpp. ShutdownGl() does not set them back to null, so a pointer that is not null does
// not prove that a context exists. The next InitGl() looks every symbol up again, which replaces
// addresses obtained under an earlier context.
PELLORIA_GL_FUNCTIONS(PELLORIA_GL_DECLARE)
#undef PELLORIA_GL_DECLARE

// Each InitGl() starts a new session. GL objects remember the session they were made in and are
// deleted only while it lasts: after ShutdownGl() their names belong to a context that is gone.
std::uint32_t Session();

}  // namespace pelloria::gl
