/*
 * Converts between GBK and UTF-8 through iconv and handles GBK text by whole characters. Both
 * conversions share Convert, and gbk adds a mutex-guarded cache on top of it. The cutting,
 * counting and field functions rely on GbkCharLength to step from lead byte to lead byte, so they
 * must start on a character boundary.
 */
#include "platform/sys/Text.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

std::string Convert(const char* to, const char* from, std::string_view in)
{
    // Without a converter for this pair the input is returned unchanged.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    out.resize(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        // iconv advances the pointers and counters past what it has converted, even when it fails,
        // so the next round resumes at the sequence that stopped it.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            // Resizing may move the buffer, so dst is rebuilt from its offset.
            size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        } else {
            // An invalid or incomplete sequence: one byte becomes '?' and the rest goes on.
            if (dstLeft == 0) {
                size_t used = static_cast<size_t>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = out.size() - used;
            }
            *dst++ = '?';
            --dstLeft;
            ++src;
            --srcLeft;
        }
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    iconv_close(cd);
    return out;
}

} // namespace

std::string GbkFromUtf8(std::string_view utf8) { return Convert("GBK", "UTF-8", utf8); }

std::string Utf8FromGbk(std::string_view gbk) { return Convert("UTF-8", "GBK", gbk); }

const std::string& gbk(std::u8string_view utf8)
{
    static std::mutex mutex;
    // Entries are never erased, so the returned reference stays good after the lock is released.
    // The transparent comparison finds a view without building a key string.
    static std::map<std::u8string, std::unique_ptr<std::string>, std::less<>> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(utf8);
    if (it == cache.end()) {
        std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
        it = cache.emplace(std::u8string(utf8), std::make_unique<std::string>(GbkFromUtf8(bytes))).first;
    }
    return *it->second;
}

std::string_view GbkCut(std::string_view text, size_t maxBytes)
{
    size_t end = 0;
    while (end < text.size()) {
        // With two double-byte characters and maxBytes 3, end stops at 2. A lone lead byte at the
        // end of text is dropped too, whatever the limit.
        size_t len = GbkCharLength(static_cast<unsigned char>(text[end]));
        if (end + len > maxBytes || end + len > text.size())
            break;
        end += len;
    }
    return text.substr(0, end);
}

size_t GbkCharCount(std::string_view text)
{
    size_t count = 0;
    // A lone lead byte at the end counts as one character; the step past the end just finishes the
    // loop.
    for (size_t i = 0; i < text.size(); i += GbkCharLength(static_cast<unsigned char>(text[i])))
        ++count;
    return count;
}

std::string ReadTextField(std::span<const char> field)
{
    auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

void WriteTextField(std::span<char> field, std::string_view text)
{
    if (field.empty())
        return;
    // One byte is kept for the NUL: three double-byte characters in a 5-byte field are cut to 4
    // bytes. The text must not lie inside the field, which is cleared before the copy.
    std::string_view cut = GbkCut(text.substr(0, std::min(text.find('\0'), text.size())), field.size() - 1);
    std::fill(field.begin(), field.end(), '\0');
    std::copy(cut.begin(), cut.end(), field.begin());
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace platform
