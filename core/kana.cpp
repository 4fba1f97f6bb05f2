#include "core/kana.h"

#include <cctype>
#include <map>
#include <string_view>
#include <utility>

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= utf8.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t value = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(utf8[i + k]);
            if ((t & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            value = (value << 6) | (t & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += value;
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsKanaChar(char32_t c) { return IsHiragana(c) || IsKatakana(c) || c == U'ー'; }

bool HasKanji(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8))
        if (IsKanji(c)) return true;
    return false;
}

bool IsKanaText(std::string_view utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    if (text.empty()) return false;
    for (char32_t c : text)
        if (!IsKanaChar(c)) return false;
    return true;
}

std::string ToKatakana(std::string_view utf8) { return EncodeUtf8(ToKatakana(std::u32string_view(DecodeUtf8(utf8)))); }

namespace {

bool IsSmallKana(char32_t c) {
    switch (c) {
        case U'ゃ':
        case U'ゅ':
        case U'ょ':
        case U'ぁ':
        case U'ぃ':
        case U'ぅ':
        case U'ぇ':
        case U'ぉ':
        case U'ゎ':
        case U'ャ':
        case U'ュ':
        case U'ョ':
        case U'ァ':
        case U'ィ':
        case U'ゥ':
        case U'ェ':
        case U'ォ':
        case U'ヮ':
            return true;
        default:
            return false;
    }
}

// Katakana mora -> phonemes, as the voice's labels name them.
const std::map<std::u32string, std::vector<std::string>>& MoraPhonemes() {
    static const std::map<std::u32string, std::vector<std::string>> table = [] {
        std::map<std::u32string, std::vector<std::string>> t;
        const std::u32string vowels = U"アイウエオ";
        const char* vowelNames[] = {"a", "i", "u", "e", "o"};
        for (int v = 0; v < 5; ++v) t[std::u32string(1, vowels[v])] = {vowelNames[v]};
        struct Row {
            std::u32string kana;  // five kana, a i u e o; a blank where the row has none
            const char* consonants[5];
        };
        const Row rows[] = {
            {U"カキクケコ", {"k", "k", "k", "k", "k"}},   {U"ガギグゲゴ", {"g", "g", "g", "g", "g"}},
            {U"サシスセソ", {"s", "sh", "s", "s", "s"}},  {U"ザジズゼゾ", {"z", "j", "z", "z", "z"}},
            {U"タチツテト", {"t", "ch", "ts", "t", "t"}}, {U"ダヂヅデド", {"d", "j", "z", "d", "d"}},
            {U"ナニヌネノ", {"n", "n", "n", "n", "n"}},   {U"ハヒフヘホ", {"h", "h", "f", "h", "h"}},
            {U"バビブベボ", {"b", "b", "b", "b", "b"}},   {U"パピプペポ", {"p", "p", "p", "p", "p"}},
            {U"マミムメモ", {"m", "m", "m", "m", "m"}},   {U"ヤ　ユ　ヨ", {"y", "", "y", "", "y"}},
            {U"ラリルレロ", {"r", "r", "r", "r", "r"}},   {U"ワ　　　ヲ", {"w", "", "", "", ""}},
        };
        for (const Row& row : rows)
            for (int v = 0; v < 5; ++v) {
                if (row.kana[v] == U'　') continue;
                std::vector<std::string> p;
                if (*row.consonants[v]) p.push_back(row.consonants[v]);
                p.push_back(vowelNames[v]);
                t[std::u32string(1, row.kana[v])] = p;
            }
        t[U"ヴ"] = {"v", "u"};
        // Palatal rows: a kana of the i column with a small ャ ュ ョ (ェ).
        const std::pair<char32_t, const char*> palatal[] = {{U'キ', "ky"}, {U'ギ', "gy"}, {U'シ', "sh"}, {U'ジ', "j"},
                                                            {U'チ', "ch"}, {U'ヂ', "j"},  {U'ニ', "ny"}, {U'ヒ', "hy"},
                                                            {U'ビ', "by"}, {U'ピ', "py"}, {U'ミ', "my"}, {U'リ', "ry"}};
        for (const auto& [kana, consonant] : palatal) {
            t[std::u32string{kana, U'ャ'}] = {consonant, "a"};
            t[std::u32string{kana, U'ュ'}] = {consonant, "u"};
            t[std::u32string{kana, U'ョ'}] = {consonant, "o"};
        }
        for (const auto& [kana, consonant] : {std::pair{U'シ', "sh"}, {U'ジ', "j"}, {U'チ', "ch"}})
            t[std::u32string{kana, U'ェ'}] = {consonant, "e"};
        // Loanword sounds.
        const std::pair<std::u32string, std::vector<std::string>> loan[] = {
            {U"ファ", {"f", "a"}},  {U"フィ", {"f", "i"}},  {U"フェ", {"f", "e"}}, {U"フォ", {"f", "o"}},
            {U"ティ", {"t", "i"}},  {U"ディ", {"d", "i"}},  {U"トゥ", {"t", "u"}}, {U"ドゥ", {"d", "u"}},
            {U"ウィ", {"w", "i"}},  {U"ウェ", {"w", "e"}},  {U"ウォ", {"w", "o"}}, {U"ヴァ", {"v", "a"}},
            {U"ヴィ", {"v", "i"}},  {U"ヴェ", {"v", "e"}},  {U"ヴォ", {"v", "o"}}, {U"ツァ", {"ts", "a"}},
            {U"デュ", {"dy", "u"}}, {U"テュ", {"ty", "u"}}, {U"イェ", {"y", "e"}}, {U"チェ", {"ch", "e"}}};
        for (const auto& [kana, p] : loan) t[kana] = p;
        return t;
    }();
    return table;
}

bool IsVowel(const std::string& p) { return p == "a" || p == "i" || p == "u" || p == "e" || p == "o"; }

}  // namespace

std::vector<std::string> SplitMorae(std::string_view utf8Kana) {
    const std::u32string text = DecodeUtf8(utf8Kana);
    std::vector<std::u32string> morae;
    for (char32_t c : text) {
        if (IsSmallKana(c) && !morae.empty())
            morae.back() += c;
        else
            morae.emplace_back(1, c);
    }
    std::vector<std::string> out;
    for (const std::u32string& m : morae) out.push_back(EncodeUtf8(m));
    return out;
}

std::optional<std::vector<std::string>> KanaPhonemes(std::string_view utf8Kana) {
    if (!IsKanaText(utf8Kana)) return std::nullopt;
    std::vector<std::string> out;
    for (const std::string& mora : SplitMorae(ToKatakana(utf8Kana))) {
        const std::u32string m = DecodeUtf8(mora);
        if (m == U"ン") {
            out.push_back("N");
        } else if (m == U"ッ") {
            out.push_back("cl");
        } else if (m == U"ー") {
            // The long mark says the vowel before it again.
            if (out.empty() || !IsVowel(out.back())) return std::nullopt;
            out.push_back(out.back());
        } else {
            const auto found = MoraPhonemes().find(m);
            if (found == MoraPhonemes().end()) return std::nullopt;
            out.insert(out.end(), found->second.begin(), found->second.end());
        }
    }
    return out;
}

namespace {

bool PhonemesSayKanaAsWritten(const std::vector<std::string>& said, std::string_view utf8Kana) {
    const std::optional<std::vector<std::string>> expected = KanaPhonemes(utf8Kana);
    if (!expected || expected->size() != said.size()) return false;
    std::string lastVowel;
    for (size_t i = 0; i < said.size(); ++i) {
        std::string heard = said[i];
        if (heard.size() == 1 && std::isupper(static_cast<unsigned char>(heard[0])) && heard != "N")
            heard[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(heard[0])));
        const std::string& want = (*expected)[i];
        const bool lengthened =
            (want == "u" && heard == "o" && lastVowel == "o" && i > 0 && IsVowel((*expected)[i - 1])) ||
            (want == "i" && heard == "e" && lastVowel == "e" && i > 0 && IsVowel((*expected)[i - 1]));
        if (heard != want && !lengthened) return false;
        if (IsVowel(want)) lastVowel = want;
    }
    return true;
}

// The particles は, へ and を that close a set phrase (こんにちは, では) are
// said わ, え and お.
constexpr std::pair<std::string_view, std::string_view> kClosingParticles[] = {
    {"は", "わ"}, {"へ", "え"}, {"を", "お"}};

}  // namespace

bool PhonemesSayKana(const std::vector<std::string>& said, std::string_view utf8Kana) {
    if (PhonemesSayKanaAsWritten(said, utf8Kana)) return true;
    for (const auto& [written, spoken] : kClosingParticles) {
        if (utf8Kana.size() <= written.size() || !utf8Kana.ends_with(written)) continue;
        std::string asSaid(utf8Kana.substr(0, utf8Kana.size() - written.size()));
        asSaid += spoken;
        return PhonemesSayKanaAsWritten(said, asSaid);
    }
    return false;
}
