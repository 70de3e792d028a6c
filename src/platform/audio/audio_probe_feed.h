// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the audio output tells the probe what happened. Cheap: the audio
// callback calls it only when a new engine recording has started.
#include "platform/audio/audio_probe.h"

namespace shizi::audio_probe {

void NoteDeviceFacts(DeviceFacts facts);
void NoteEngineVoiceStarted(std::uint64_t count, std::chrono::steady_clock::time_point at);
void NoteDeviceClosed();

}  // namespace shizi::audio_probe
