// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks for the text of a new lesson: typed or pasted, or a lesson of the
// shipped first-grade list.
#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace shizi {

// Nothing when the person cancels.
std::optional<std::string> AskNewLessonText(QWidget* parent, const std::filesystem::path& list);

}  // namespace shizi
