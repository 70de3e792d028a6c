// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/audio_probe_feed.h"
#include "platform/audio/voice_from_wav.h"
#include "platform/audio/voice_mixer.h"

namespace shizi {
namespace {

// 512 frames: about 23 ms at 22,050 Hz, short enough that a click is heard
// at once, long enough not to starve on a busy machine.
constexpr Uint16 kBufferFrames = 512;

}  // namespace

// Who owns what:
//  - `voices` belongs to whoever holds `lock`: the audio callback holds it
//    for one Mix; callers hold it only to swap a voice in and take the old
//    ones out, whose buffers they free after letting go of it.
//  - `engineEnded`, the news that the engine voice has stopped sounding,
//    goes with that voice: it too belongs to whoever holds `lock`, and is
//    taken out to be called after `lock` is let go.
//  - `reportedStarts` belongs to the audio callback alone.
//  - The device belongs to a keeper thread of its own, so that no caller
//    (the interface thread least of all) waits for the sound system. It
//    opens the device at start and whenever a voice is handed in while it
//    is closed, and closes it once nothing has sounded for a quiet spell:
//    an open device runs its thread every buffer even in silence, which
//    would cost an idle program more than everything else it does. Voices
//    handed in while the device is closed simply wait in the mixer.
//    `soundWanted` belongs to whoever holds `deviceLock`; `driverChosen`
//    to the keeper.
// This object is never destroyed (see Instance), so neither the audio
// thread nor a caller still running at program exit meets a released one.
struct AudioOutput::Mixer {
  using Clock = std::chrono::steady_clock;

  std::mutex lock;
  VoiceMixer voices;
  std::function<void()> engineEnded;
  std::uint64_t reportedStarts = 0;
  // When the callback last mixed a voice, or a voice was last handed in.
  std::atomic<Clock::rep> lastSound{Clock::now().time_since_epoch().count()};
  // How long the device stays open after it.
  std::atomic<std::chrono::milliseconds::rep> quietSpellMs{2000};

  std::mutex deviceLock;
  std::condition_variable deviceWake;
  bool soundWanted = true;  // the first opening comes at once
  bool driverChosen = false;

  void KeepDevice();
  SDL_AudioDeviceID OpenDevice();
  void WaitForQuietSpell(std::unique_lock<std::mutex>& hold);
  void WantSound();
  void NoteSound() { lastSound.store(Clock::now().time_since_epoch().count()); }
  static void SDLCALL Fill(void* self, Uint8* stream, int len);
};

void AudioOutput::Mixer::KeepDevice() {
  std::unique_lock<std::mutex> hold(deviceLock);
  for (bool opened = false;;) {
    deviceWake.wait(hold, [this] { return soundWanted; });
    soundWanted = false;
    hold.unlock();
    const SDL_AudioDeviceID device = OpenDevice();
    hold.lock();
    // Without any device every sound is silent, for good; a device that
    // opened before and not now (the sound server restarting, say) is
    // tried again for the next sound.
    if (device == 0 && !opened) return;
    if (device == 0) continue;
    opened = true;
    WaitForQuietSpell(hold);
    hold.unlock();
    // SDL has stopped calling back when this returns, so nothing mixes
    // after it; a voice handed in meanwhile waits for the next opening.
    SDL_CloseAudioDevice(device);
    audio_probe::NoteDeviceClosed();
    hold.lock();
  }
}

// Returns once nothing has sounded, and no voice has been handed in, for
// a whole quiet spell.
void AudioOutput::Mixer::WaitForQuietSpell(std::unique_lock<std::mutex>& hold) {
  for (;;) {
    // A voice handed in while the device is open plays at once.
    soundWanted = false;
    const Clock::time_point closeAt =
        Clock::time_point(Clock::duration(lastSound.load())) +
        std::chrono::milliseconds(quietSpellMs.load(std::memory_order_relaxed));
    if (Clock::now() < closeAt) {
      deviceWake.wait_until(hold, closeAt);
      continue;
    }
    std::lock_guard<std::mutex> mixing(lock);
    if (voices.Silent()) return;
    // A voice still plays (the callback notes it at its next buffer).
    NoteSound();
  }
}

void AudioOutput::Mixer::WantSound() {
  NoteSound();
  {
    std::lock_guard<std::mutex> hold(deviceLock);
    soundWanted = true;
  }
  deviceWake.notify_one();
}

SDL_AudioDeviceID AudioOutput::Mixer::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = kDeviceRate;
  want.format = AUDIO_S16SYS;
  want.channels = kDeviceChannels;
  want.samples = kBufferFrames;
  want.callback = &Mixer::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants, so the
  // callback always receives the format above.
  auto open = [&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); };

  SDL_AudioDeviceID device = 0;
  if (driverChosen) {
    device = open();
  } else {
    driverChosen = true;
    // SDL would otherwise take over SIGINT and SIGTERM, and the program
    // would no longer end when the desktop session asks it to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = open();
    if (device == 0) {
      // Without a sound card some drivers (ALSA) initialise fine and only
      // fail to open, and SDL does not move on to another driver by
      // itself. The dummy driver consumes samples at the device's pace,
      // so every sound still takes its time and the program runs as it
      // would.
      SDL_AudioQuit();
      if (SDL_AudioInit("dummy") == 0) device = open();
    }
  }

  audio_probe::DeviceFacts facts;
  if (device != 0) {
    facts.open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    facts.driver = driver != nullptr ? driver : "";
    facts.rate = have.freq;
    facts.bufferFrames = have.samples;
    SDL_PauseAudioDevice(device, 0);
  }
  audio_probe::NoteDeviceFacts(std::move(facts));
  return device;
}

void SDLCALL AudioOutput::Mixer::Fill(void* self, Uint8* stream, int len) {
  Mixer& mixer = *static_cast<Mixer*>(self);
  const int frames = len / static_cast<int>(sizeof(std::int16_t) * kDeviceChannels);
  std::uint64_t started;
  bool sounding;
  std::function<void()> ended;
  {
    std::lock_guard<std::mutex> hold(mixer.lock);
    sounding = !mixer.voices.Silent();
    mixer.voices.Mix(reinterpret_cast<std::int16_t*>(stream), frames);
    started = mixer.voices.EngineVoicesStarted();
    if (mixer.voices.EngineVoiceFinished()) ended = std::exchange(mixer.engineEnded, {});
  }
  if (ended) ended();
  if (sounding) mixer.NoteSound();
  if (started != mixer.reportedStarts) {
    mixer.reportedStarts = started;
    audio_probe::NoteEngineVoiceStarted(started, std::chrono::steady_clock::now());
  }
}

AudioOutput& AudioOutput::Instance() {
  static AudioOutput* output = new AudioOutput();
  return *output;
}

AudioOutput::AudioOutput() : mixer_(std::make_unique<Mixer>()) {
  Mixer* mixer = mixer_.get();
  try {
    std::thread([mixer] { mixer->KeepDevice(); }).detach();
  } catch (const std::system_error&) {
    // Without a keeper the device opens here and stays open.
    mixer->OpenDevice();
  }
}

AudioOutput::~AudioOutput() = default;

void AudioOutput::SetQuietSpell(std::chrono::milliseconds spell) {
  mixer_->quietSpellMs.store(spell.count(), std::memory_order_relaxed);
  {
    // Taken and let go, so that a keeper about to wait sees the new spell.
    std::lock_guard<std::mutex> hold(mixer_->deviceLock);
  }
  // A keeper waiting out the old spell reckons again.
  mixer_->deviceWake.notify_one();
}

void AudioOutput::PlayRecording(ByteBlock wav, std::function<void()> ended) {
  // A recording that cannot be played still ends the one playing: the
  // engine voice then plays silence.
  PcmVoice voice = VoiceFromWav(wav, SampleHandling::BorrowWhenPossible).value_or(PcmVoice{});
  const bool playable = !voice.Finished();
  PcmVoice replaced;
  std::function<void()> cutOff;
  {
    std::lock_guard<std::mutex> hold(mixer_->lock);
    replaced = mixer_->voices.ReplaceEngineVoice(std::move(voice));
    cutOff =
        std::exchange(mixer_->engineEnded, playable ? std::move(ended) : std::function<void()>());
  }
  if (cutOff) cutOff();
  if (!playable && ended) ended();
  mixer_->WantSound();
}

void AudioOutput::PlayEmbeddedSound(ByteBlock wav) {
  std::optional<PcmVoice> voice = VoiceFromWav(wav, SampleHandling::AlwaysCopy);
  if (!voice) return;
  std::vector<PcmVoice> ended;
  {
    std::lock_guard<std::mutex> hold(mixer_->lock);
    ended = mixer_->voices.AddStream(std::move(*voice));
  }
  mixer_->WantSound();
}

}  // namespace shizi
