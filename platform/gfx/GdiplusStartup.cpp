/*
 * Hands out a token for each successful GDI+ start and remembers it until shut-down, so a token
 * can be shut down only once. One mutex guards the set and the counter.
 */
#include "platform/gfx/GdiplusStartup.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/PlatformStartup.h"

#include <mutex>
#include <set>

namespace Gdiplus {

namespace {

std::mutex g_mutex;
std::set<uintptr_t> g_tokens;
uintptr_t g_nextToken = 1;

} // namespace

Status GdiplusStartup(uintptr_t* token, const GdiplusStartupInput* input, GdiplusStartupOutput*)
{
    if (!token || !input || input->GdiplusVersion != 1) return InvalidParameter;
    // Asked before a token is taken, so a refused start leaves the counter and the caller's token
    // unchanged.
    if (!platform::BeginStartup(platform::StartupCall::GdiplusStartup)) return GenericError;
    std::lock_guard lock(g_mutex);
    *token = g_nextToken++;
    g_tokens.insert(*token);
    return Ok;
}

void GdiplusShutdown(uintptr_t token)
{
    {
        // The inner block releases the lock before EndStartup runs; an unknown token returns early
        // and does not reach it.
        std::lock_guard lock(g_mutex);
        if (!g_tokens.erase(token)) {
            platform::Diag("GdiplusShutdown: unknown token %zu", static_cast<size_t>(token));
            return;
        }
    }
    platform::EndStartup(platform::StartupCall::GdiplusStartup, "GdiplusShutdown");
}

} // namespace Gdiplus
