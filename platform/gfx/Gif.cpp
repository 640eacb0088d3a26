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

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    size_t n = std::min(size_t(std::max(wanted, 0)), in->data.size() - in->at);
    std::memcpy(out, in->data.data() + in->at, n);
    in->at += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Decoded frames beyond this many pixels in all are refused rather than allocated.
constexpr int64_t kMaxTotalPixels = int64_t(1) << 26;

} // namespace

std::optional<GifPicture> DecodeGif(std::span<const uint8_t> data)
{
    MemoryInput input{data};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, ReadFromMemory, &error));
    if (!gif) {
        Diag("DecodeGif: %s", GifErrorString(error));
        return std::nullopt;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        Diag("DecodeGif: %s", GifErrorString(gif->Error));
        return std::nullopt;
    }
    const int width = gif->SWidth, height = gif->SHeight, count = gif->ImageCount;
    if (width <= 0 || height <= 0 || count <= 0 || int64_t(width) * height * count > kMaxTotalPixels) {
        Diag("DecodeGif: bad size %dx%d with %d frames", width, height, count);
        return std::nullopt;
    }
    GifPicture picture;
    bool anyControlBlock = false;
    std::vector<uint32_t> delays;
    Surface canvas(width, height);
    Surface beforeFrame;
    RECT previous{};
    int previousDisposal = DISPOSAL_UNSPECIFIED;
    for (int i = 0; i < count; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK)
            anyControlBlock = true;
        delays.push_back(uint32_t(std::max(control.DelayTime, 0)));

        if (previousDisposal == DISPOSE_BACKGROUND) {
            for (int y = previous.top; y < previous.bottom; ++y)
                std::fill_n(canvas.Row(y).begin() + previous.left, previous.Width(), 0u);
        } else if (previousDisposal == DISPOSE_PREVIOUS && !beforeFrame.IsNull()) {
            canvas = beforeFrame;
        }
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            beforeFrame = canvas;

        const GifImageDesc& desc = image.ImageDesc;
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!colours || !image.RasterBits) {
            Diag("DecodeGif: frame %d has no colour table", i);
            return std::nullopt;
        }
        RECT frame = Intersect(RECT{desc.Left, desc.Top, desc.Left + desc.Width, desc.Top + desc.Height},
                               canvas.Bounds());
        for (int y = frame.top; y < frame.bottom; ++y) {
            const GifByteType* src = image.RasterBits + size_t(y - desc.Top) * desc.Width;
            auto dst = canvas.Row(y);
            for (int x = frame.left; x < frame.right; ++x) {
                int index = src[x - desc.Left];
                if (index == control.TransparentColor || index >= colours->ColorCount)
                    continue;
                const GifColorType& c = colours->Colors[index];
                dst[x] = PackArgb(0xFF, c.Red, c.Green, c.Blue);
            }
        }
        picture.frames.push_back(canvas);
        previous = frame;
        previousDisposal = control.DisposalMode;
    }
    if (anyControlBlock)
        picture.delays = std::move(delays);
    return picture;
}

} // namespace platform
