// libFuzzer target of the pictures the system loads: PNG, GIF and BMP files told apart by
// their content, and the bitmaps that resource packs hold (device-independent bitmaps).

#include "platform/gfx/Bmp.h"
#include "platform/gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    if (std::unique_ptr<Gdiplus::Image> image = Gdiplus::Image::FromMemory(bytes)) {
        // Every frame is whole: its pixels can be read to the last one.
        for (int frame = 0; frame < image->GetFrameCount(); ++frame) {
            if (!image->SelectActiveFrame(frame))
                std::abort();
            const platform::Surface& pixels = image->Pixels();
            if (pixels.Width() > 0 && pixels.Height() > 0)
                (void)pixels.Pixel(pixels.Width() - 1, pixels.Height() - 1);
        }
    }
    (void)platform::DecodeDib(bytes);
    return 0;
}
