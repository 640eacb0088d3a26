/*
 * Loads an animated GIF into a decoded image and a table of one delay per frame, then steps it on
 * a main-loop timer. Play arms the timer for the shown frame; a tick in OnMessage selects the next
 * frame and arms the timer again with that frame's delay. Load stops playback through Unload, so
 * Play has to follow it.
 */
#include "platform/controls/GifMovie.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/ui/MessageLoop.h"

#include <optional>
#include <string>

namespace platform {

namespace {
constexpr UINT_PTR kFrameTimer = 1;
} // namespace

GifMovie::~GifMovie()
{
    MessageLoop::Main().KillTimer(this, kFrameTimer);
}

bool GifMovie::Load(std::string_view path)
{
    // Comes before the checks, so a failed load leaves the movie empty instead of keeping the old
    // one.
    Unload();
    const std::string shown(path);
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        Diag("movie: cannot read %s", shown.c_str());
        return false;
    }
    if (!content->starts_with("GIF87a") && !content->starts_with("GIF89a")) {
        Diag("movie: %s is not a GIF movie", shown.c_str());
        return false;
    }
    std::unique_ptr<Gdiplus::Image> image =
        Gdiplus::Image::FromMemory({reinterpret_cast<const uint8_t*>(content->data()), content->size()});
    if (image->IsNull()) {
        Diag("movie: %s is broken", shown.c_str());
        return false;
    }
    const std::span<const uint32_t> delays = image->GetFrameDelays();
    for (int i = 0; i < image->GetFrameCount(); ++i) {
        // File delays are in hundredths of a second: 7 gives 70 ms, 0 gives 100, a frame beyond
        // the list gives 200.
        const size_t n = size_t(i);
        m_delaysMs.push_back(n >= delays.size() ? kDefaultDelayMs : delays[n] == 0 ? kZeroDelayMs : delays[n] * 10);
    }
    m_image = std::move(*image);
    m_frameChanged();
    return true;
}

void GifMovie::Unload()
{
    Stop();
    const bool wasShowing = !m_image.IsNull();
    m_image = Gdiplus::Image();
    m_delaysMs.clear();
    if (wasShowing)
        m_frameChanged();
}

void GifMovie::Play()
{
    if (m_playing)
        return;
    m_playing = true;
    ArmTimer();
}

void GifMovie::Stop()
{
    m_playing = false;
    MessageLoop::Main().KillTimer(this, kFrameTimer);
}

void GifMovie::ArmTimer()
{
    // The frame count is tested first because an empty movie has no delay to index.
    if (m_playing && m_image.GetFrameCount() > 1)
        MessageLoop::Main().SetTimer(this, kFrameTimer, FrameDelayMs(CurrentFrame()));
}

LRESULT GifMovie::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_TIMER || wParam != kFrameTimer || m_image.GetFrameCount() < 2)
        return 0;
    // Loops: after frame 2 of 3, (2 + 1) % 3 is 0.
    m_image.SelectActiveFrame((CurrentFrame() + 1) % m_image.GetFrameCount());
    ArmTimer();
    m_frameChanged();
    return 0;
}

} // namespace platform
