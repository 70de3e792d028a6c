// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/pinyin_rules.h"

#include <set>

#include "tools/curriculum/pinyin_syllable.h"

namespace shizi {
namespace {

// The syllables of Mandarin without their tones, ü written v.
constexpr std::string_view kSyllables =
    "a ai an ang ao "
    "ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu "
    "pa pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu "
    "ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu "
    "fa fan fang fei fen feng fo fou fu "
    "da dai dan dang dao de dei den deng di dia dian diao die ding diu dong dou du duan dui dun "
    "duo "
    "ta tai tan tang tao te tei teng ti tian tiao tie ting tong tou tu tuan tui tun tuo "
    "na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan "
    "nun nuo nv nve "
    "la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu lo long lou lu luan "
    "lun luo lv lve "
    "ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo "
    "ka kai kan kang kao ke kei ken keng kong kou ku kua kuai kuan kuang kui kun kuo "
    "ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo "
    "ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun "
    "qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qun "
    "xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun "
    "zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang "
    "zhui zhun zhuo "
    "cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang chui "
    "chun chuo "
    "sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui "
    "shun shuo "
    "ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo "
    "za zai zan zang zao ze zei zen zeng zi zong zou zu zuan zui zun zuo "
    "ca cai can cang cao ce cen ceng ci cong cou cu cuan cui cun cuo "
    "sa sai san sang sao se sen seng si song sou su suan sui sun suo "
    "ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun "
    "wa wai wan wang wei wen weng wo wu "
    "e ei en eng er o ou";

const std::set<std::string, std::less<>>& Syllables() {
  static const std::set<std::string, std::less<>> syllables = [] {
    std::set<std::string, std::less<>> set;
    // SplitSyllables cuts at single spaces, so each line of the list except the last must end in
    // one, or two syllables would join across the break.
    for (const std::string& s : SplitSyllables(kSyllables)) set.insert(s);
    return set;
  }();
  return syllables;
}

// The vowel that carries the mark: a or e wherever they stand, o in "ou",
// else the last vowel.
std::size_t MarkedVowel(const std::string& letters) {
  // The order of the tests is the rule: "hao" is marked on its a and "jie" on its e before the
  // later vowels are considered.
  if (const std::size_t a = letters.find('a'); a != std::string::npos) return a;
  if (const std::size_t e = letters.find('e'); e != std::string::npos) return e;
  if (const std::size_t ou = letters.find("ou"); ou != std::string::npos) return ou;
  // "duo" takes the mark on o, "gui" on i and "liu" on u. Without any vowel the index is 0, a
  // consonant that MarkedLetter returns unchanged.
  const std::size_t last = letters.find_last_of("iouv");
  return last == std::string::npos ? 0 : last;
}

std::string MarkedLetter(char letter, int tone) {
  static constexpr std::string_view kMarks[] = {
      "āáǎà", "ēéěè", "īíǐì", "ōóǒò", "ūúǔù", "ǖǘǚǜ",
  };
  constexpr std::string_view kVowels = "aeiouv";
  // The position in kVowels selects the row of kMarks, so both must keep the same order; v is at
  // 5, the row of ü.
  const std::size_t vowel = kVowels.find(letter);
  // The tone must be 0 to 4 here, with 0 for no mark. For 'a' in tone 3 the offset below is (3 -
  // 1) * 2 = 4, which gives ǎ.
  if (vowel == std::string_view::npos || tone == 0) {
    return letter == 'v' ? std::string("ü") : std::string(1, letter);
  }
  // Each marked vowel is two bytes in UTF-8.
  return std::string(kMarks[vowel].substr(static_cast<std::size_t>(tone - 1) * 2, 2));
}

void Say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

}  // namespace

std::vector<std::string> SplitSyllables(std::string_view pinyin) {
  std::vector<std::string> syllables;
  std::size_t start = 0;
  // With <=, text that ends in a space gives an empty last piece, and empty text gives one empty
  // piece. ReadSyllable refuses such a piece, so a stray space is noticed and not swallowed.
  while (start <= pinyin.size()) {
    const std::size_t end = pinyin.find(' ', start);
    syllables.emplace_back(pinyin.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return syllables;
}

std::string MarkedSyllable(const Syllable& syllable) {
  // For the letters "lv" in tone 4 the marked index is 1, so l stays as it is and v becomes ǜ,
  // giving "lǜ".
  const std::size_t marked = MarkedVowel(syllable.letters);
  std::string text;
  for (std::size_t i = 0; i < syllable.letters.size(); ++i) {
    text += MarkedLetter(syllable.letters[i], i == marked ? syllable.tone : 0);
  }
  return text;
}

std::optional<Syllable> ReadSyllable(std::string_view marked, std::string* why) {
  const std::string quoted = "“" + std::string(marked) + "”";
  if (marked.empty()) {
    Say(why, "拼音是空的");
    return std::nullopt;
  }
  const std::optional<std::string> numbered = NumberedSyllable(marked);
  // Digits are looked for in the input, because the numbered form ends in one by design.
  const bool hasDigit = marked.find_first_of("12345") != std::string_view::npos;
  if (!numbered || hasDigit || marked.find(' ') != std::string_view::npos) {
    Say(why, quoted + " 不是一个拼音音节（只用拼音字母和声调符号，不用数字）");
    return std::nullopt;
  }
  // The last character of the numbered form is the tone: "hao3" splits into the letters "hao" and
  // tone 3.
  Syllable syllable{numbered->substr(0, numbered->size() - 1), numbered->back() - '0'};
  // The neutral tone, 5 in the numbered form, is kept as 0, the value for which MarkedLetter sets
  // no mark.
  if (syllable.tone == 5) syllable.tone = 0;
  if (!Syllables().contains(syllable.letters)) {
    Say(why, quoted + " 不是普通话的音节");
    return std::nullopt;
  }
  // Writing the syllable out again and comparing it with the input accepts just one spelling. With
  // letters "hao" and tone 3 the proper form is "hǎo", so "haǒ" is refused and the message shows
  // the right form.
  const std::string proper = MarkedSyllable(syllable);
  if (proper != marked) {
    Say(why, quoted + " 写法不对，应写作“" + proper + "”（声调符号标在主要元音上，小写）");
    return std::nullopt;
  }
  return syllable;
}

bool IsYiOrBuInAnyTone(char32_t character, const Syllable& syllable) {
  // A neutral yi or bu is not matched.
  return syllable.tone != 0 && ((character == U'一' && syllable.letters == "yi") ||
                                (character == U'不' && syllable.letters == "bu"));
}

// yí / bú before a fourth tone, yì before the others; 一 stays yī at the
// end, after another number or 第 (六一, 第一), and in the month 一月.
int SpokenToneOfYiOrBu(std::u32string_view chars, const std::vector<Syllable>& syllables,
                       std::size_t k) {
  // k must be a valid index into chars, and syllables must hold one entry for each character,
  // since the next tone is read at k + 1.
  const bool last = k + 1 == chars.size();
  // 不 before 是 (shì) gives 2, before 好 (hǎo) 4, and at the end 4. Testing last first keeps the
  // read of k + 1 in range.
  if (chars[k] == U'不') return !last && syllables[k + 1].tone == 4 ? 2 : 4;
  constexpr std::u32string_view kNumberBefore = U"零二三四五六七八九十第";
  // From here the character is taken to be 一, so callers must pass no other. The order of the
  // tests matters: last guards the read of k + 1, and k > 0 the read of k - 1.
  if (last || (k > 0 && kNumberBefore.find(chars[k - 1]) != std::u32string_view::npos) ||
      chars[k + 1] == U'月')
    return 1;
  // 一 before 次 (cì) gives 2 and before 天 (tiān) 4; a neutral syllable after it also gives 4.
  return syllables[k + 1].tone == 4 ? 2 : 4;
}

}  // namespace shizi
