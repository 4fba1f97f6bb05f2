#pragma once
// Running the speech synthesizer, open_jtalk, as a program of its own: one
// text in, its trace (text analysis and labels) and, when asked, its sound
// out. A synthesizer that is missing, fails, or takes too long is an
// outcome with a reason, never a hang.

#include <filesystem>
#include <string>

struct JTalkVoice {
    std::filesystem::path program = "open_jtalk";  // found on PATH unless a path is given
    std::filesystem::path dictionary = "/var/lib/mecab/dic/open-jtalk/naist-jdic";
    std::filesystem::path voice;  // the .htsvoice file
    int timeoutMs = 20000;
};

struct JTalkRun {
    enum class Outcome { Done, NoProgram, NoDictionary, NoVoice, Failed };
    Outcome outcome = Outcome::Failed;
    std::string trace;    // UTF-8, when done
    std::string problem;  // UTF-8, for the learner, when not done
    bool Done() const { return outcome == Outcome::Done; }
    // The synthesizer itself cannot work here (not a fault of one text).
    bool SynthesizerMissing() const {
        return outcome == Outcome::NoProgram || outcome == Outcome::NoDictionary || outcome == Outcome::NoVoice;
    }
};

// Says `utf8Text` (one line) with `voice`; the sound goes to `wav` unless it
// is empty. Scratch files go to a temporary folder of its own, removed
// afterwards.
JTalkRun RunJTalk(const JTalkVoice& voice, const std::string& utf8Text, const std::filesystem::path& wav);

// What to install when the synthesizer cannot work (UTF-8).
std::string JTalkInstallHint(const JTalkRun& run);
