#pragma once
// A player for pictures of several frames (animated GIF): loads the file, reads the frame
// delays and steps the active frame on a timer of the window that shows it.

#include "platform/gfx/CDC.h"
#include "platform/gfx/Image.h"
#include "platform/ui/CWnd.h"

#include <memory>
#include <vector>

class CAnimationImage {
public:
    // Every frame of a picture without a frame-delay property shows this long; so does every
    // frame past the end of a delay list that is shorter than the frames.
    static constexpr UINT kDefaultDelayMs = 200;

    CAnimationImage() = default;
    virtual ~CAnimationImage();
    CAnimationImage(const CAnimationImage&) = delete;
    CAnimationImage& operator=(const CAnimationImage&) = delete;

    // The system's path; FALSE when the picture cannot be loaded (the animation is then empty).
    BOOL Load(const char* path);
    void Unload();
    BOOL IsAnimated() const { return m_nFrameCount > 1; }
    void GetSize(SIZE* size) const;
    void SetTimerId(UINT id) { m_nTimerId = id; }
    void SetHwnd(HWND wnd) { m_hWnd = wnd; }
    // Shows the next frame and sets the timer to that frame's delay.
    void OnTimer();
    // The active frame stretched over the rectangle; an all-zero rectangle is the picture's size.
    BOOL Render(CDC* dc, RECT rect);
    // The source rectangle of the active frame (pixels) stretched over the destination.
    BOOL RenderPart(CDC* dc, const RECT* destination, const RECT* source);

    int ActiveFrame() const { return m_pImage ? m_pImage->GetActiveFrame() : 0; }
    UINT FrameDelayMs(int frame) const;

private:
    std::unique_ptr<Gdiplus::Image> m_pImage;
    bool m_bLoop = false;
    int m_nFrame = 0;
    int m_nFrameCount = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<UINT> m_pDelays;
    UINT m_nTimerId = 0;
    HWND m_hWnd = nullptr;
};
