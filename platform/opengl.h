#pragma once

// OpenGL 1.1, and the calls that bind it to a device context.

#ifdef _WIN32
#include "platform/windows/base.h"

#include <GL/gl.h>
#include <GL/wglext.h>
#else
#include "platform/linux/opengl/opengl.h"
#endif
