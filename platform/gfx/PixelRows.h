#pragma once
// The inner loops of drawing, one row of premultiplied pixels at a time: copy, source-over,
// and an opaque colour through coverage (text). SSE2 four pixels at a time where the
// processor has it, the same arithmetic one pixel at a time for the rest.

#include <cstddef>
#include <cstdint>

namespace platform {

void CopyRow(const uint32_t* in, uint32_t* out, size_t n);
void OverRow(const uint32_t* in, uint32_t* out, size_t n);
// out = argb * c + out * (1 - c) for each coverage byte c (0..255).
void CoverRow(const uint8_t* coverage, uint32_t argb, uint32_t* out, size_t n);

} // namespace platform
