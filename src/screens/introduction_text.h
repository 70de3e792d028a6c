// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The introduction shown in the information window, in UTF-8; lines are
// separated by "\r\n" as the edit box wants them.
namespace shizi {

inline constexpr const char* kIntroductionText =
    "识字 —— 幼儿识字启蒙\r\n"
    "\r\n"
    "本软件帮助孩子认识 400 个最基本、最常用的汉字，并通过这些字学习一千多个常用词语。"
    "每个字都配有标准读音、拼音和四个组词，孩子点一点就能看到大字、听到读音。\r\n"
    "\r\n"
    "学习内容：\r\n"
    "  · 认字：屏幕下方的木板上每次出现五个字，点击任意一个字，它就会在田字格中放大显示，并读出声音；\r\n"
    "  · 拼音：大字旁边显示这个字的拼音；\r\n"
    "  · 组词：下方显示四个常用词语和它们的拼音，帮助孩子在词语中记住这个字。\r\n"
    "\r\n"
    "使用方法：\r\n"
    "  · 点击“下一页”看后面的五个字，点击“上一页”回到第一页；\r\n"
    "  · 点击田字格里的大字，可以再听一遍读音；\r\n"
    "  · 点击“退出”结束学习。\r\n"
    "\r\n"
    "适用对象：\r\n"
    "本软件适合学龄前儿童使用，也适合家长、幼儿园教师和小学低年级教师在辅导孩子识字时使用。"
    "建议家长陪伴孩子一起学习，每次十到十五分钟为宜。\r\n"
    "\r\n"
    "制作人员：\r\n"
    "  策划：识字工作室\r\n"
    "  程序：识字工作室开发组\r\n"
    "  美术：识字工作室美术组\r\n"
    "  字表与组词：识字工作室教研组\r\n"
    "  读音：由语音合成生成，可替换为真人录音\r\n";

}  // namespace shizi
