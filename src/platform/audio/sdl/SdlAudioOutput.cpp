#include "platform/audio/sdl/SdlAudioOutput.h"

#include <SDL.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <span>

#include "platform/audio/AudioOutput.h"

namespace laga {

namespace {

#ifndef _WIN32
void ignoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}
#endif

/// The sound library under SDL on Linux prints its own errors on stderr, eight lines when there
/// is no device, before SDL reports the same failure to us (and we say so in one line). Its
/// error hook is set to a silent one through the library SDL itself loads; where the library
/// is absent there is nothing to silence.
void quietSoundLibrary() {
#ifdef _WIN32
    // Windows' sound drivers print nothing of their own.
#else
    static const bool done = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto* set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (set) set(&ignoreSoundLibraryError);
        // Kept open: the hook lives in the library, which SDL opens again by the same name.
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

Result<std::unique_ptr<SdlAudioOutput>> SdlAudioOutput::open(AudioMixer& mixer) {
    quietSoundLibrary();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return fail("no audio: {}", SDL_GetError());
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (out->device_ == 0) {
        return fail("no audio device: {}", SDL_GetError());
    }
    out->sampleRate_ = have.freq;
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    std::span<float> samples(reinterpret_cast<float*>(stream),
                             static_cast<std::size_t>(bytes) / sizeof(float));
    out->mixer_->mix(samples, out->sampleRate_);
}

}  // namespace laga
