/*
 * Checks a WAVE image held in memory, records the request and, when audio is available, queues the
 * samples on an SDL device. The free functions forward to one shared Player, whose mutex guards
 * both the device and the recorded requests. Play works in a fixed order: stop the old sound,
 * parse, record, then open a device. Unplayable data therefore still ends the old sound, and a
 * silent run still records.
 */
#include "platform/sys/Sound.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/UiBackend.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

struct Wave {
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    // A view into the caller's bytes, so a Wave must not outlive them.
    std::span<const uint8_t> samples;
};

// Little-endian: bytes 44 AC 00 00 give 44100. The top byte is widened before its shift because a
// value of 0x80 or more would reach the sign bit of an int.
uint32_t Le32(std::span<const uint8_t> at) { return at[0] | at[1] << 8 | at[2] << 16 | uint32_t{at[3]} << 24; }
uint16_t Le16(std::span<const uint8_t> at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// PCM WAVE files with 8- or 16-bit samples, one or two channels; chunks are walked within
// the data, never past it.
std::optional<Wave> ParseWave(std::span<const uint8_t> data)
{
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Wave wave;
    bool haveFormat = false;
    size_t at = 12;
    while (data.size() - at >= 8) {
        std::span<const uint8_t> chunk = data.subspan(at);
        uint32_t length = Le32(chunk.subspan(4));
        if (length > chunk.size() - 8)
            return std::nullopt;
        std::span<const uint8_t> body = chunk.subspan(8, length);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            // The fields read below reach byte 15, hence the minimum of 16; format tag 1 is PCM.
            if (length < 16 || Le16(body) != 1)
                return std::nullopt;
            wave.channels = Le16(body.subspan(2));
            wave.rate = Le32(body.subspan(4));
            wave.bits = Le16(body.subspan(14));
            haveFormat = true;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat)
                return std::nullopt;
            // Drops a trailing partial frame: 16-bit stereo has 4-byte frames, so 10 bytes become
            // 8. A frame of 0 must skip the modulo; the playable test then rejects it.
            size_t frame = size_t{wave.channels} * (wave.bits / 8u);
            wave.samples = frame == 0 ? body : body.first(body.size() - body.size() % frame);
            bool playable = (wave.channels == 1 || wave.channels == 2) && (wave.bits == 8 || wave.bits == 16)
                            && wave.rate >= 1000 && wave.rate <= 192000;
            return playable ? std::optional(wave) : std::nullopt;
        }
        // Chunks are padded to an even length, so a 5-byte body advances by 14. If the last pad
        // byte is absent, at passes the end, and the loop must stop before its unsigned
        // subtraction wraps.
        at += 8 + length + (length & 1);
        if (at > data.size())
            break;
    }
    return std::nullopt;
}

class Player {
public:
    BOOL Play(std::span<const uint8_t> data, DWORD flags, std::string_view name)
    {
        std::unique_lock lock(m_mutex);
        Stop();
        if (data.empty())
            return 1;
        std::optional<Wave> wave = ParseWave(data);
        if (!wave) {
            platform::Diag("sound %.*s: not a playable WAVE file", static_cast<int>(name.size()), name.data());
            return 0;
        }
        m_played.push_back({std::string(name), flags});
        if (!Audible())
            return 1;
        SDL_AudioSpec wanted{};
        wanted.freq = static_cast<int>(wave->rate);
        wanted.format = wave->bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        wanted.channels = static_cast<Uint8>(wave->channels);
        wanted.samples = 1024;
        // SDL returns 0 when no device opens; the request then still counts as a success.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (m_device == 0)
            return 1;
        // SDL copies the queued bytes, so the caller's data need not outlive an asynchronous call.
        // The device opens paused and has to be started.
        SDL_QueueAudio(m_device, wave->samples.data(), static_cast<Uint32>(wave->samples.size()));
        SDL_PauseAudioDevice(m_device, 0);
        // SND_SYNC is 0, so waiting is chosen by the absence of the SND_ASYNC bit.
        if (!(flags & SND_ASYNC)) {
            // The caller asked to be held until the sound has ended.
            while (SDL_GetQueuedAudioSize(m_device) > 0)
                SDL_Delay(5);
            Stop();
        }
        return 1;
    }

    std::vector<platform::PlayedSound> Played()
    {
        std::lock_guard lock(m_mutex);
        return m_played;
    }
    void ClearPlayed()
    {
        std::lock_guard lock(m_mutex);
        m_played.clear();
    }

private:
    // The first sound under the sdl backend opens the audio subsystem; when that fails all
    // sounds stay silent.
    bool Audible()
    {
        if (!m_audioTried) {
            m_audioTried = true;
            m_audible = platform::SelectedUiBackend() == platform::UiBackend::Sdl && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        return m_audible;
    }
    void Stop()
    {
        if (m_device != 0)
            SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }

    std::mutex m_mutex;
    std::vector<platform::PlayedSound> m_played;
    bool m_audioTried = false;
    bool m_audible = false;
    SDL_AudioDeviceID m_device = 0;
};

Player& ThePlayer()
{
    static Player player;
    return player;
}

} // namespace

BOOL PlaySound(std::span<const uint8_t> wave, DWORD flags, std::string_view name) { return ThePlayer().Play(wave, flags, name); }

namespace platform {

std::vector<PlayedSound> SoundsPlayed() { return ThePlayer().Played(); }

void ClearSoundsPlayed() { ThePlayer().ClearPlayed(); }

} // namespace platform
