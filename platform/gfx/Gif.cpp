/*
 * Turns a GIF held in memory into full-canvas pictures, one for each image in the file. DecodeGif
 * walks giflib's records in file order: a graphic control block sets the state for the image after
 * it, ReadRaster unpacks that image's colour indices, and FrameComposer paints them over what
 * earlier frames left. The composer carries its canvas and the last frame's disposal from call to
 * call, so frames must be added in file order. A read error or a refused size discards the frames
 * already composed.
 */
#include "platform/gfx/Gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/sys/Diagnostics.h"

namespace platform {
namespace {

struct MemoryInput {
    std::span<const uint8_t> data;
    size_t at = 0;
};

// giflib's read callback. A count below the one wanted tells giflib that the data has ended: with
// 10 bytes left and 16 wanted, it copies 10 and returns 10. Since at never passes data.size(), the
// subtraction cannot wrap.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    size_t n = std::min(size_t(std::max(wanted, 0)), in->data.size() - in->at);
    std::memcpy(out, in->data.data() + in->at, n);
    in->at += n;
    return int(n);
}

// Closing also frees the colour maps giflib allocated, so pointers to them are valid only while
// the handle lives.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Decoded frames beyond this many pixels in all are refused rather than allocated.
constexpr int64_t kMaxTotalPixels = int64_t(1) << 24;

// Composes the frames one by one, as a viewer shows them.
class FrameComposer {
public:
    FrameComposer(int width, int height) : m_canvas(width, height) {}

    // A frame's disposal is carried out when the next frame arrives, because the frame must first
    // be shown. The order is therefore: undo the previous frame, save the canvas if this one asks
    // for it, paint, store the result.
    void Add(const GifImageDesc& desc, const ColorMapObject& colours, const std::vector<GifPixelType>& raster,
             const GraphicsControlBlock& control, GifPicture& picture)
    {
        if (m_previousDisposal == DISPOSE_BACKGROUND) {
            for (int y = m_previous.top; y < m_previous.bottom; ++y)
                std::fill_n(m_canvas.Row(y).begin() + m_previous.left, m_previous.Width(), 0u);
        } else if (m_previousDisposal == DISPOSE_PREVIOUS && !m_beforeFrame.IsNull()) {
            m_canvas = m_beforeFrame;
        }
        // Saved after the previous frame's disposal and before painting; any later, and the
        // restored canvas would still contain this frame.
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            m_beforeFrame = m_canvas;
        // A frame may reach past the logical screen: on a screen 100 wide, one at Left 90 with
        // Width 20 keeps columns 90 to 99. Source rows still advance by the full desc.Width.
        RECT frame = Intersect(RECT{desc.Left, desc.Top, desc.Left + desc.Width, desc.Top + desc.Height},
                               m_canvas.Bounds());
        for (int y = frame.top; y < frame.bottom; ++y) {
            const GifPixelType* src = raster.data() + size_t(y - desc.Top) * desc.Width;
            auto dst = m_canvas.Row(y);
            for (int x = frame.left; x < frame.right; ++x) {
                int index = src[x - desc.Left];
                // A skipped pixel keeps what the canvas already shows. NO_TRANSPARENT_COLOR is -1,
                // which no index matches, and an index past the colour table is skipped rather
                // than looked up.
                if (index == control.TransparentColor || index >= colours.ColorCount)
                    continue;
                const GifColorType& c = colours.Colors[index];
                dst[x] = PackArgb(0xFF, c.Red, c.Green, c.Blue);
            }
        }
        picture.frames.push_back(m_canvas);
        // Kept in its clipped form, so that clearing it for the next frame stays inside the
        // canvas.
        m_previous = frame;
        m_previousDisposal = control.DisposalMode;
    }

private:
    Surface m_canvas;
    Surface m_beforeFrame;
    RECT m_previous{};
    int m_previousDisposal = DISPOSAL_UNSPECIFIED;
};

// The rows of one frame, in picture order also when the file interlaces them.
bool ReadRaster(GifFileType* gif, const GifImageDesc& desc, std::vector<GifPixelType>& raster)
{
    raster.assign(size_t(desc.Width) * desc.Height, 0);
    auto readRow = [&](int y) {
        return DGifGetLine(gif, raster.data() + size_t(y) * desc.Width, desc.Width) == GIF_OK;
    };
    if (!desc.Interlace) {
        for (int y = 0; y < desc.Height; ++y)
            if (!readRow(y))
                return false;
        return true;
    }
    // Interlaced rows arrive in four passes. For a height of 10 they are 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9, and each goes straight to its final place.
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < desc.Height; y += kStep[pass])
            if (!readRow(y))
                return false;
    return true;
}

} // namespace

std::optional<GifPicture> DecodeGif(std::span<const uint8_t> data)
{
    // Declared before the handle and so destroyed after it: giflib keeps the pointer and reads
    // through it.
    MemoryInput input{data};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, ReadFromMemory, &error));
    if (!gif) {
        Diag("DecodeGif: %s", GifErrorString(error));
        return std::nullopt;
    }
    const int width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxTotalPixels) {
        Diag("DecodeGif: bad size %dx%d", width, height);
        return std::nullopt;
    }
    GifPicture picture;
    FrameComposer composer(width, height);
    bool anyControlBlock = false;
    std::vector<uint32_t> delays;
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    std::vector<GifPixelType> raster;
    int64_t pixels = 0;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (record != TERMINATE_RECORD_TYPE) {
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) {
            Diag("DecodeGif: %s", GifErrorString(gif->Error));
            return std::nullopt;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) {
                Diag("DecodeGif: %s", GifErrorString(gif->Error));
                return std::nullopt;
            }
            // block[0] holds the length of the data that follows it. giflib refuses a control
            // block of the wrong length, and control then keeps its values.
            if (code == GRAPHICS_EXT_FUNC_CODE && block &&
                DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                anyControlBlock = true;
            // The remaining sub-blocks must be read up to the null that ends them, or the next
            // record type would be taken from the middle of the extension.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) {
                    Diag("DecodeGif: %s", GifErrorString(gif->Error));
                    return std::nullopt;
                }
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) != GIF_OK) {
                Diag("DecodeGif: %s", GifErrorString(gif->Error));
                return std::nullopt;
            }
            const GifImageDesc desc = gif->Image;
            // Sizes come from the file: checked before anything is allocated for them.
            pixels += int64_t(width) * height + int64_t(desc.Width) * desc.Height;
            // The running total charges each frame for its canvas copy and its raster. Full frames
            // of 1000x1000 cost 2,000,000 each, so eight pass and the ninth, at 18,000,000, is
            // refused.
            if (desc.Width <= 0 || desc.Height <= 0 || pixels > kMaxTotalPixels) {
                Diag("DecodeGif: frame %zu of %dx%d refused", picture.frames.size(), desc.Width, desc.Height);
                return std::nullopt;
            }
            const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
            if (!colours) {
                Diag("DecodeGif: frame %zu has no colour table", picture.frames.size());
                return std::nullopt;
            }
            if (!ReadRaster(gif.get(), desc, raster)) {
                Diag("DecodeGif: frame %zu cut short", picture.frames.size());
                return std::nullopt;
            }
            composer.Add(desc, *colours, raster, control, picture);
            delays.push_back(uint32_t(std::max(control.DelayTime, 0)));
            // A control block governs one image only; without this reset the next image would
            // inherit its transparency, delay and disposal.
            control = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        }
    }
    if (picture.frames.empty()) {
        Diag("DecodeGif: no frame");
        return std::nullopt;
    }
    if (anyControlBlock)
        picture.delays = std::move(delays);
    return picture;
}

} // namespace platform
