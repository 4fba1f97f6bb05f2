#pragma once
// Bringing a learner's copy of a shipped library up to the library a newer
// release of the program ships. The copy is the learner's: its word order,
// grades, study counts, groups, cycle and times stay; it gains the words the
// release adds (at grade 0, after its own words, in an order of its own) and
// takes the release's meaning of a word it already has. A word the release
// no longer ships stays in the copy with its progress. Words are matched by
// their written form, so a copy edited by hand never gets a word twice.
//
// Nothing is shown here: the outcome says what happened, the login tells
// the learner.

#include <filesystem>
#include <string>
#include <vector>

struct LibraryUpgrade {
    enum class Outcome {
        UpToDate,  // nothing to add or correct, or no copy yet: not written
        Upgraded,  // the copy was rewritten
        Refused,   // the copy needed the release's words but was left as it was
    };
    Outcome outcome = Outcome::UpToDate;
    std::string library;  // GBK name, without ".lx"
    int added = 0;        // words the copy gained
    int corrected = 0;    // meanings the copy took from the release
    std::string reason;   // GBK, why a copy was refused
};

// Brings the copy `copy` of the shipped library `shipped` up to date.
// `seed` orders the words the copy gains.
LibraryUpgrade UpgradeLibraryCopy(const std::filesystem::path& shipped, const std::filesystem::path& copy,
                                  unsigned seed);

// Brings every copy in `userFolder` of a library shipped in `libraryFolder`
// up to date (the favourites, which are the learner's own, excepted).
// Answers only the copies that were rewritten or refused.
std::vector<LibraryUpgrade> UpgradeShippedCopies(const std::filesystem::path& libraryFolder,
                                                 const std::filesystem::path& userFolder, unsigned seed);

// What the learner reads after the upgrades, one line a library (GBK,
// lines joined by CR LF); empty when there is nothing to say.
std::string LibraryUpgradeReport(const std::vector<LibraryUpgrade>& upgrades);
