// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout names of the main window and its controls, for its layout table
// and the views over it; nothing outside the screens (and their tests)
// sees them.
#include <array>
#include <string_view>

namespace shizi::main_window {

inline constexpr std::string_view kWindow = "主窗口";
inline constexpr std::string_view kTimer = "时钟1";

inline constexpr std::array<std::string_view, 5> kCharacterLabels = {
    "透明标签1", "透明标签2", "透明标签3", "透明标签4", "透明标签5"};
inline constexpr std::string_view kDisplayLabel = "透明标签被显示";
inline constexpr std::string_view kNextPageLabel = "透明标签下一页";
inline constexpr std::string_view kPreviousPageLabel = "透明标签上一页";
inline constexpr std::string_view kExitLabel = "透明标签退出";
inline constexpr std::string_view kHelpLabel = "透明标帮助";
inline constexpr std::string_view kPlayButton = "图形按钮1";
inline constexpr std::string_view kStopButton = "图形按钮2";
inline constexpr std::string_view kSaveButton = "保存";
inline constexpr std::string_view kOpenSavedButton = "按钮打开保存";
// The pencil painted beside the grid, the board over the grid on which it
// draws the character's strokes, and the timer that paces the drawing.
inline constexpr std::string_view kPencilLabel = "透明标签铅笔";
inline constexpr std::string_view kStrokeBoard = "笔顺板";
inline constexpr std::string_view kStrokeTimer = "时钟笔顺";

// The sign 找一找 that starts and ends a listen-and-find round, and what
// shows only during a round: the ear over the grid, the apples on the tree,
// and the timer that paces the round.
inline constexpr std::string_view kFindSignLabel = "透明标签找一找";
inline constexpr std::string_view kEarPicture = "图片框耳朵";
inline constexpr std::array<std::string_view, 7> kApplePictures = {
    "图片框苹果1", "图片框苹果2", "图片框苹果3", "图片框苹果4",
    "图片框苹果5", "图片框苹果6", "图片框苹果7"};
inline constexpr std::string_view kFindTimer = "时钟找一找";
inline constexpr std::string_view kFlyingBird = "图片框飞鸟";

inline constexpr std::string_view kPinyinLabel = "透明标签拼音";
inline constexpr std::array<std::string_view, 4> kWordLabels = {"透明标签组词1", "透明标签组词2",
                                                                "透明标签组词3", "透明标签组词4"};
inline constexpr std::array<std::string_view, 4> kWordPinyinLabels = {
    "透明标签组词拼音1", "透明标签组词拼音2", "透明标签组词拼音3", "透明标签组词拼音4"};

}  // namespace shizi::main_window

namespace shizi::main_window {

// The clickable controls, whose pointer is the animated hand, in the order
// the animation gives them their frame; the pencil and the sign 找一找,
// added later, come last.
inline constexpr std::array<std::string_view, 16> kAnimatedControls = {
    kHelpLabel,          kExitLabel,          kSaveButton,         kOpenSavedButton,
    kNextPageLabel,      kPreviousPageLabel,  kPlayButton,         kStopButton,
    kDisplayLabel,       kCharacterLabels[0], kCharacterLabels[1], kCharacterLabels[2],
    kCharacterLabels[3], kCharacterLabels[4], kPencilLabel,        kFindSignLabel};

}  // namespace shizi::main_window
