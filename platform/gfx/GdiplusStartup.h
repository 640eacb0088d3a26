#pragma once
// GDI+ start-up and shut-down. The drawing calls need no start-up here; these keep the
// system's order and their count, and a token that only a started GDI+ hands out.

#include <cstdint>

namespace Gdiplus {

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2 };

using DebugEventProc = void (*)(int level, const char* message);

struct GdiplusStartupInput {
    uint32_t GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    bool SuppressBackgroundThread = false;
    bool SuppressExternalCodecs = false;
};

struct GdiplusStartupOutput;

// GenericError when a test made the start fail; the token is then left as it was.
Status GdiplusStartup(uintptr_t* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// A token that GdiplusStartup did not hand out (or one already shut down) is ignored.
void GdiplusShutdown(uintptr_t token);

} // namespace Gdiplus
