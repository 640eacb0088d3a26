/*
 * Plays a picture of several frames by keeping the index of the next frame and one delay per
 * frame. Load fills both, each OnTimer selects a frame and sets the window's timer for it, and the
 * render methods draw whichever frame was selected last. The timer id and the window must be set
 * before the first OnTimer, which otherwise selects a frame without timing the next one.
 */
#include "tablectl/CAnimationImage.h"

#include "platform/gfx/Graphics.h"
#include "platform/sys/Diagnostics.h"

CAnimationImage::~CAnimationImage()
{
    Unload();
}

BOOL CAnimationImage::Load(const char* path)
{
    Unload();
    if (path == nullptr) return FALSE;
    std::unique_ptr<Gdiplus::Image> image = Gdiplus::Image::FromFile(path);
    if (!image || image->IsNull()) return FALSE;
    m_pImage = std::move(image);
    m_nFrameCount = m_pImage->GetFrameCount();
    m_nWidth = m_pImage->GetWidth();
    m_nHeight = m_pImage->GetHeight();
    if (m_nFrameCount > 1) {
        // The delays are hundredths of a second; a list shorter than the frames would leave
        // the later frames without a time, so they take the default as a file without one does.
        const auto delays = m_pImage->GetFrameDelays();
        m_pDelays.assign(static_cast<size_t>(m_nFrameCount), kDefaultDelayMs);
        // With three frames and the delays {5, 10} the list becomes 50, 100 and 200 ms.
        for (size_t i = 0; i < delays.size() && i < m_pDelays.size(); ++i) m_pDelays[i] = delays[i] * 10;
        m_nFrame = 0;
    }
    return TRUE;
}

void CAnimationImage::Unload()
{
    m_nFrame = 0;
    m_nFrameCount = 0;
    if (m_pImage) {
        m_pImage.reset();
        m_pDelays.clear();
    }
    // A new object has this false; Load passes through here, so a loaded animation repeats.
    m_bLoop = true;
}

void CAnimationImage::GetSize(SIZE* size) const
{
    if (size == nullptr) return;
    size->cx = m_nWidth;
    size->cy = m_nHeight;
}

UINT CAnimationImage::FrameDelayMs(int frame) const
{
    // A picture of one frame has no delay list, so it gets 0 here even for frame 0.
    if (frame < 0 || frame >= static_cast<int>(m_pDelays.size())) return 0;
    return m_pDelays[static_cast<size_t>(frame)];
}

void CAnimationImage::OnTimer()
{
    if (!m_pImage || m_nFrameCount <= 1 || m_pDelays.empty()) return;
    const bool window = IsWindow(m_hWnd) != FALSE;
    if (window) m_hWnd->KillTimer(m_nTimerId);
    // m_nFrame is the frame to show next, not the one on show. With three frames the calls select
    // 0, 1 and 2; the fourth finds 3, falls through to select 0 again and leaves 1 for the next
    // call.
    if (m_nFrame < m_nFrameCount) {
        m_pImage->SelectActiveFrame(m_nFrame);
        if (window) m_hWnd->SetTimer(m_nTimerId, FrameDelayMs(m_nFrame));
        ++m_nFrame;
        return;
    }
    m_nFrame = 0;
    m_pImage->SelectActiveFrame(0);
    if (m_bLoop && window) m_hWnd->SetTimer(m_nTimerId, FrameDelayMs(0));
    m_nFrame = 1;
}

BOOL CAnimationImage::Render(CDC* dc, RECT rect)
{
    if (!m_pImage) return FALSE;
    if (dc == nullptr) {
        platform::Diag("CGifPictrue::Render hDC==NULL");
        return FALSE;
    }
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) rect = {0, 0, m_nWidth, m_nHeight};
    return Gdiplus::Graphics(*dc).DrawImage(m_pImage.get(), rect.left, rect.top, rect.Width(), rect.Height()) ? TRUE
                                                                                                             : FALSE;
}

BOOL CAnimationImage::RenderPart(CDC* dc, const RECT* destination, const RECT* source)
{
    if (!m_pImage || dc == nullptr || destination == nullptr || source == nullptr) return FALSE;
    return Gdiplus::Graphics(*dc).DrawImage(m_pImage.get(), *destination, source->left, source->top, source->Width(),
                                            source->Height())
               ? TRUE
               : FALSE;
}
