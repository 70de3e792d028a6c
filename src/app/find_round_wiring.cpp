// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/find_round_wiring.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "assets/assets.h"
#include "flows/stroke_order.h"
#include "platform/audio/audio_output.h"
#include "platform/toolkit/toolkit.h"

namespace shizi {

FindRoundPorts ProgramFindRoundPorts(ReadAloudEngine& engine, Lesson& lesson,
                                     std::function<std::size_t(std::size_t n)> pick) {
  return {.speak = [&engine](std::string_view text,
                             int speed) { return engine.StartTextPl(text, speed); },
          .endSpeaking = [&engine](SpeakingTask task) { engine.EndTask(task); },
          .select = [&lesson](int k) { return lesson.SelectCharacterLabel(k + 1); },
          .readingsOf =
              [&lesson](const std::array<std::string, kPageSize>& page) {
                return lesson.ReadingsOf(page);
              },
          .celebrate =
              [] { AudioOutput::Instance().PlayEmbeddedSound(AssetBytes(asset::kStartupSound)); },
          .now = SteadyNow,
          .pick = std::move(pick)};
}

TaskEnded SpeakingEndsToRound::Reports() const {
  return [round = round_](SpeakingTask task) {
    ui::PostToInterfaceThread([round, task] {
      if (*round) (*round)->SpeakingEnded(task);
    });
  };
}

}  // namespace shizi
