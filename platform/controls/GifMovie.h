#pragma once
// A movie of the movie control: the frames of an animated GIF, shown each for its own
// delay on a timer of the movie's own and looped. A file that is not a GIF, or is broken,
// leaves the movie empty: it shows nothing and never steps.

#include "platform/gfx/Image.h"
#include "platform/ui/Message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class GifMovie : public MessageTarget {
public:
    // A delay of 0 hundredths shows the frame this long, as browsers do.
    static constexpr UINT kZeroDelayMs = 100;
    // Every frame's delay when the file has none.
    static constexpr UINT kDefaultDelayMs = 200;

    // Called after every change of the shown frame (a step, a load, an unload).
    explicit GifMovie(std::function<void()> frameChanged) : m_frameChanged(std::move(frameChanged)) {}
    ~GifMovie() override;

    // Loads the file (the system's path) at frame 0, stopped; false when nothing can be shown.
    bool Load(std::string_view path);
    void Unload();
    bool IsEmpty() const { return m_image.IsNull(); }

    // Playing steps the frames on the movie's timer; a movie of one frame never steps.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    int CurrentFrame() const { return m_image.GetActiveFrame(); }
    int FrameCount() const { return m_image.GetFrameCount(); }
    UINT FrameDelayMs(int frame) const { return m_delaysMs[size_t(frame)]; }

    // The shown frame; a null image when empty.
    const Gdiplus::Image& Picture() const { return m_image; }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ArmTimer();

    std::function<void()> m_frameChanged;
    Gdiplus::Image m_image;
    std::vector<UINT> m_delaysMs;
    bool m_playing = false;
};

} // namespace platform
