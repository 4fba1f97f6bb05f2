#include "core/jtalkanalysis.h"

#include <algorithm>
#include <charconv>

#include "core/kana.h"

namespace {

// The lines of the trace's section that starts with `heading`, up to the
// next heading.
std::vector<std::string_view> SectionLines(std::string_view trace, std::string_view heading) {
    std::vector<std::string_view> lines;
    const size_t start = trace.find(heading);
    if (start == std::string_view::npos) return lines;
    size_t pos = trace.find('\n', start);
    while (pos != std::string_view::npos && pos + 1 < trace.size()) {
        const size_t begin = pos + 1;
        size_t end = trace.find('\n', begin);
        std::string_view line =
            trace.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '[') break;
        if (!line.empty()) lines.push_back(line);
        pos = end;
    }
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    size_t begin = 0;
    while (true) {
        const size_t end = line.find(separator, begin);
        fields.push_back(line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return fields;
}

std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The pronunciation marks where the accent nucleus lies with ’; it is no
// sound of its own.
std::string WithoutAccentMark(std::string_view text) {
    std::string out(text);
    const std::string mark = "’";
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark)) out.erase(at, mark.size());
    return out;
}

}  // namespace

std::vector<AnalysedWord> ParseTextAnalysis(std::string_view trace) {
    std::vector<AnalysedWord> words;
    for (std::string_view line : SectionLines(trace, "[Text analysis result]")) {
        // The surface may itself be a comma (記号): the last twelve fields
        // are counted from the end.
        std::vector<std::string_view> fields = SplitFields(line, ',');
        if (fields.size() < 13) continue;
        const size_t n = fields.size();
        AnalysedWord w;
        std::string surface;
        for (size_t i = 0; i + 12 < n; ++i) surface += std::string(fields[i]) + (i + 13 < n ? "," : "");
        w.surface = surface;
        w.partOfSpeech = fields[n - 12];
        w.base = fields[n - 6];
        w.reading = fields[n - 5];
        w.pron = WithoutAccentMark(fields[n - 4]);
        const std::vector<std::string_view> accent = SplitFields(fields[n - 3], '/');
        if (accent.size() == 2) {
            w.accent = ToInt(accent[0]).value_or(-1);
            w.morae = ToInt(accent[1]).value_or(-1);
        }
        w.chainFlag = ToInt(fields[n - 1]).value_or(-1);
        words.push_back(std::move(w));
    }
    return words;
}

std::vector<std::vector<std::string>> ParseLabelPhonemeGroups(std::string_view trace) {
    std::vector<std::vector<std::string>> groups(1);
    for (std::string_view line : SectionLines(trace, "[Output label]")) {
        // "start end p1^p2-p3+p4=p5/A:…": the phoneme said is p3.
        const size_t minus = line.find('-');
        const size_t plus = minus == std::string_view::npos ? minus : line.find('+', minus);
        if (plus == std::string_view::npos) continue;
        const std::string phoneme(line.substr(minus + 1, plus - minus - 1));
        if (phoneme == "sil" || phoneme == "pau") {
            if (!groups.back().empty()) groups.emplace_back();
        } else if (phoneme != "xx") {
            groups.back().push_back(phoneme);
        }
    }
    if (groups.back().empty()) groups.pop_back();
    return groups;
}

std::vector<std::string> ParseLabelPhonemes(std::string_view trace) {
    std::vector<std::string> phonemes;
    for (const std::vector<std::string>& group : ParseLabelPhonemeGroups(trace))
        phonemes.insert(phonemes.end(), group.begin(), group.end());
    return phonemes;
}

std::optional<std::vector<AccentPhrase>> AccentPhrasesOf(const std::vector<AnalysedWord>& words) {
    std::vector<AccentPhrase> phrases;
    for (const AnalysedWord& w : words) {
        if (w.morae <= 0 || w.accent < 0) return std::nullopt;
        if (phrases.empty() || w.chainFlag != 1)
            phrases.push_back({w.morae, w.accent});
        else
            phrases.back().morae += w.morae;
    }
    if (phrases.empty()) return std::nullopt;
    for (const AccentPhrase& p : phrases)
        if (p.fall > p.morae) return std::nullopt;
    return phrases;
}

std::string AnalysedReading(const std::vector<AnalysedWord>& words) {
    std::string reading;
    for (const AnalysedWord& w : words) {
        if (w.reading == "*" || w.reading.empty()) return {};
        reading += w.reading;
    }
    return reading;
}

std::string AccentText(const std::optional<std::vector<AccentPhrase>>& phrases) {
    if (!phrases || phrases->empty()) return "-";
    std::string text;
    for (const AccentPhrase& p : *phrases) text += (text.empty() ? "" : "+") + std::to_string(p.fall);
    return text;
}

std::string AccentPhrasesText(const std::optional<std::vector<AccentPhrase>>& phrases) {
    if (!phrases || phrases->empty()) return "-";
    std::string text;
    for (const AccentPhrase& p : *phrases)
        text += (text.empty() ? "" : "+") + std::to_string(p.fall) + "/" + std::to_string(p.morae);
    return text;
}

std::optional<std::vector<AccentPhrase>> ParseAccentPhrases(std::string_view text) {
    if (text.empty() || text == "-") return std::nullopt;
    std::vector<AccentPhrase> phrases;
    for (std::string_view part : SplitFields(text, '+')) {
        const std::vector<std::string_view> numbers = SplitFields(part, '/');
        if (numbers.size() != 2) return std::nullopt;
        const std::optional<int> fall = ToInt(numbers[0]);
        const std::optional<int> morae = ToInt(numbers[1]);
        if (!fall || !morae || *morae <= 0 || *fall < 0 || *fall > *morae) return std::nullopt;
        phrases.push_back({*morae, *fall});
    }
    return phrases;
}

std::vector<bool> HighMorae(const AccentPhrase& phrase) {
    std::vector<bool> high(static_cast<size_t>(std::max(phrase.morae, 0)));
    for (int i = 0; i < phrase.morae; ++i) {
        const int mora = i + 1;
        if (phrase.fall == 1)
            high[i] = mora == 1;
        else if (phrase.fall == 0)
            high[i] = mora > 1;
        else
            high[i] = mora > 1 && mora <= phrase.fall;
    }
    // A phrase of one mora has nothing to rise from.
    if (phrase.morae == 1 && phrase.fall == 0) high[0] = true;
    return high;
}
