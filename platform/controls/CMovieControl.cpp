/*
 * Holds the state of a movie object and draws its current frame for two kinds of host. A child
 * window calls DrawMovie and HitsMovie with its client rectangle, while a windowless container
 * goes through Draw and QueryHitPoint, which use m_objectRect. Both ways share FrameRect, so a hit
 * test sees the frame exactly where it was drawn. Property changes and the movie's own callback
 * end in OnFrameChanged, which asks the window, the container or both to repaint. Exceptions from
 * loading and drawing are caught here and logged.
 */
#include "platform/controls/CMovieControl.h"

#include "platform/gfx/Graphics.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// A null BSTR reads as empty. The length comes from the BSTR itself, so embedded zeros are kept,
// and the view is valid only while the BSTR lives.
std::string_view Text(BSTR text)
{
    return text ? std::string_view(text, SysStringLen(text)) : std::string_view();
}


constexpr std::pair<std::string_view, CMovieControl::Mode> kModes[] = {
    {"Window", CMovieControl::Mode::Window},
    {"Opaque", CMovieControl::Mode::Opaque},
    {"transparent", CMovieControl::Mode::Transparent},
};
constexpr std::pair<std::string_view, CMovieControl::Scale> kScales[] = {
    {"showAll", CMovieControl::Scale::ShowAll},
    {"noBorder", CMovieControl::Scale::NoBorder},
    {"exactFit", CMovieControl::Scale::ExactFit},
    {"noScale", CMovieControl::Scale::NoScale},
};

// A rectangle of the size centred on the rectangle.
RECT CentredIn(const RECT& rect, int64_t width, int64_t height)
{
    // A size larger than the rectangle gives a negative offset: 150 centred in a width of 100
    // starts 25 to the left of it.
    const int32_t left = rect.left + int32_t((rect.Width() - width) / 2);
    const int32_t top = rect.top + int32_t((rect.Height() - height) / 2);
    return {left, top, left + int32_t(width), top + int32_t(height)};
}

} // namespace

// The callback reaches members declared after m_movie, such as m_mode and m_frameChanged, so it
// must not run before construction is over.
CMovieControl::CMovieControl()
    : IControlWindowImpl(m_wnd, kShockwaveFlashName), m_movie([this] { OnFrameChanged(); }), m_wnd(*this)
{
}

HRESULT CMovieControl::get_FlashVersion(int32_t* version)
{
    if (!version)
        return E_POINTER;
    *version = kVersion;
    return S_OK;
}

HRESULT CMovieControl::put_WMode(BSTR mode)
{
    return SetNamed(m_mode, Text(mode), kModes, "window mode");
}

HRESULT CMovieControl::put_Scale(BSTR scale)
{
    return SetNamed(m_scale, Text(scale), kScales, "scale");
}

HRESULT CMovieControl::put_BackgroundColor(int32_t colour)
{
    m_background = colour;
    OnFrameChanged();
    return S_OK;
}

HRESULT CMovieControl::put_EmbedMovie(VARIANT_BOOL)
{
    // The movie is always read whole from its file.
    return S_OK;
}

HRESULT CMovieControl::put_Movie(BSTR path)
{
    m_path = Text(path);
    // An empty path counts as blank too, so null, empty and all-space paths unload the movie.
    const bool blank = std::all_of(m_path.begin(), m_path.end(), [](char c) { return c == ' '; });
    try {
        if (blank)
            m_movie.Unload();
        else
            m_movie.Load(m_path);
    } catch (const std::exception& e) {
        // A failed load still returns S_OK and leaves the control empty, while get_Movie goes on
        // returning the path that was asked for.
        Diag("movie: %s cannot be loaded: %s", m_path.c_str(), e.what());
        m_movie.Unload();
    }
    return S_OK;
}

HRESULT CMovieControl::get_Movie(BSTR* path)
{
    if (!path)
        return E_POINTER;
    *path = SysAllocString(m_path);
    return S_OK;
}

HRESULT CMovieControl::SetVariable(BSTR name, BSTR value)
{
    if (!name)
        return E_POINTER;
    // The variables are only stored for GetVariable to read back; a null value is stored as an
    // empty string.
    m_variables[std::string(Text(name))] = Text(value);
    return S_OK;
}

HRESULT CMovieControl::GetVariable(BSTR name, BSTR* value)
{
    if (!name || !value)
        return E_POINTER;
    // Looked up with find so that asking for an unknown name does not add it; the caller gets an
    // empty string and S_OK.
    const auto found = m_variables.find(std::string(Text(name)));
    *value = SysAllocString(found == m_variables.end() ? std::string_view() : std::string_view(found->second));
    return S_OK;
}

HRESULT CMovieControl::Play()
{
    m_movie.Play();
    return S_OK;
}

HRESULT CMovieControl::Stop()
{
    m_movie.Stop();
    return S_OK;
}

HRESULT CMovieControl::get_Playing(VARIANT_BOOL* playing)
{
    if (!playing)
        return E_POINTER;
    *playing = m_movie.IsPlaying() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CMovieControl::CurrentFrame(int32_t* frame)
{
    if (!frame)
        return E_POINTER;
    *frame = m_movie.IsEmpty() ? 0 : m_movie.CurrentFrame();
    return S_OK;
}

HRESULT CMovieControl::SetObjectRect(const RECT& rect)
{
    m_objectRect = rect;
    OnFrameChanged();
    return S_OK;
}

HRESULT CMovieControl::SetFrameChanged(std::function<void(const RECT&)> changed)
{
    m_frameChanged = std::move(changed);
    return S_OK;
}

HRESULT CMovieControl::Draw(Surface& target)
{
    // The context has its origin at the surface's corner, so m_objectRect is in surface
    // coordinates.
    CDC dc(target, POINT{}, Region(target.Bounds()));
    try {
        DrawMovie(dc, m_objectRect);
    } catch (const std::exception& e) {
        Diag("movie: the frame cannot be drawn: %s", e.what());
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CMovieControl::QueryHitPoint(POINT point, BOOL* hit)
{
    if (!hit)
        return E_POINTER;
    *hit = HitsMovie(point, m_objectRect) ? TRUE : FALSE;
    return S_OK;
}

void CMovieControl::DrawMovie(CDC& dc, const RECT& rect) const
{
    if (rect.IsEmpty())
        return;
    if (m_mode != Mode::Transparent) {
        // The property has red in the high byte and COLORREF has it in the low one, so 0x112233
        // becomes RGB(0x11, 0x22, 0x33). A negative value, the initial one, means white.
        const auto rgb = uint32_t(m_background);
        dc.FillSolidRect(rect, m_background < 0 ? RGB(255, 255, 255) : RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
    }
    if (m_movie.IsEmpty())
        return;
    // With noBorder and noScale the frame can be larger than the object. The clip stays on the
    // context afterwards, so callers pass one they are done with.
    dc.IntersectClipRect(rect);
    Gdiplus::Graphics(dc).DrawImage(&m_movie.Picture(), FrameRect(rect), 0, 0, m_movie.Picture().GetWidth(),
                                    m_movie.Picture().GetHeight());
}

bool CMovieControl::HitsMovie(POINT point, const RECT& rect) const
{
    if (!rect.Contains(point))
        return false;
    // Outside transparent mode the background fills the object, so the frame's pixels do not
    // matter.
    if (m_mode != Mode::Transparent)
        return true;
    const RECT frame = FrameRect(rect);
    if (m_movie.IsEmpty() || !frame.Contains(point))
        return false;
    const Surface& pixels = m_movie.Picture().Pixels();
    // Maps the point back through the scaling: 50 into a frame 200 wide over a picture 100 wide is
    // pixel 25. The Contains test above keeps the index in range and the divisor above zero.
    const int x = int(int64_t(point.x - frame.left) * pixels.Width() / frame.Width());
    const int y = int(int64_t(point.y - frame.top) * pixels.Height() / frame.Height());
    return AlphaOf(pixels.Pixel(x, y)) != 0;
}

RECT CMovieControl::FrameRect(const RECT& rect) const
{
    const int64_t w = m_movie.Picture().GetWidth();
    const int64_t h = m_movie.Picture().GetHeight();
    // No picture gives an empty rectangle, which also keeps the divisions below from a zero
    // divisor.
    if (w == 0 || h == 0)
        return {};
    switch (m_scale) {
    case Scale::ExactFit:
        return rect;
    case Scale::NoScale:
        return CentredIn(rect, w, h);
    case Scale::ShowAll:
    case Scale::NoBorder: {
        // Fit by the width when the object is relatively narrower than the movie (show all),
        // or relatively wider (no border); the other side follows the movie's aspect.
        const bool byWidth = (int64_t(rect.Width()) * h <= int64_t(rect.Height()) * w) == (m_scale == Scale::ShowAll);
        // For a 200x100 object and a 100x100 movie, show all fits by height and gives 100x100, 50
        // in from the left; no border fits by width and gives 200x200, starting 50 above the top.
        return byWidth ? CentredIn(rect, rect.Width(), rect.Width() * h / w)
                       : CentredIn(rect, rect.Height() * w / h, rect.Height());
    }
    }
    return rect;
}

template <class Value, size_t N>
HRESULT CMovieControl::SetNamed(Value& property, std::string_view name,
                                const std::pair<std::string_view, Value> (&names)[N], const char* what)
{
    for (const auto& [known, value] : names) {
        if (EqualsNoCase(name, known)) {
            // Set before OnFrameChanged, which picks its way of repainting by the mode. An unknown
            // name leaves the property as it was.
            property = value;
            OnFrameChanged();
            return S_OK;
        }
    }
    Diag("movie: unknown %s %s", what, std::string(name).c_str());
    return E_INVALIDARG;
}

void CMovieControl::OnFrameChanged()
{
    if (CWnd* pWnd = GetControlWindow()) {
        // In transparent mode what the parent drew under the window shows through, so the
        // parent repaints that part (its children with it) before the new frame goes over it.
        CWnd* pParent = pWnd->GetParent();
        if (m_mode == Mode::Transparent && pParent) {
            RECT under;
            pWnd->GetWindowRect(&under);
            // GetWindowRect gives screen coordinates, but the parent invalidates in its own client
            // coordinates.
            pParent->ScreenToClient(&under);
            pParent->InvalidateRect(&under, TRUE);
        } else {
            pWnd->Invalidate(FALSE);
        }
    }
    // Separate from the window branch, as a container can listen whether or not a window exists;
    // an empty object has nothing to redraw.
    if (m_frameChanged && !m_objectRect.IsEmpty())
        m_frameChanged(m_objectRect);
}

} // namespace platform
