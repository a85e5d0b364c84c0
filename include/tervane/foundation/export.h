#pragma once

/// Marks a class or function of the public interface. Flat functions also stand in `extern "C"` blocks.
#if !defined(_WIN32)
#define TERVANE_API __attribute__((visibility("default")))
#elif defined(TERVANE_BUILDING)
#define TERVANE_API __declspec(dllexport)
#elif defined(TERVANE_STATIC)
#define TERVANE_API
#else
#define TERVANE_API __declspec(dllimport)
#endif
