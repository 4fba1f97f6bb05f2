#pragma once
// The libraries that come with the program (the favourites template among
// them). They are everyone's templates: a learner may delete a library of
// their own from the library folder, never one of these. Some of them are
// levels, which a learner takes one after the other, easiest first.

#include <string>
#include <vector>

// `gbkFile`: a file name of the library folder, with its extension.
bool IsShippedLibrary(const std::string& gbkFile);

// The shipped library a beginner starts with (GBK, with its extension): the
// first level's vocabulary, offered to a learner who has no library yet.
std::string FirstLevelLibrary();

// Where `gbkFile` stands among the shipped levels, 0 for the easiest; -1
// for any other library. The order is the build's, taken from the list of
// levels beside the content sources.
int ShippedLevelIndex(const std::string& gbkFile);

// A shipped level as the library folder holds it.
struct ShippedLevel {
    std::string Name;  // GBK, the library name without its extension
    int WordCount = 0;
};

// The levels that `gbkLibraryFolder` (with its trailing separator) holds,
// easiest first, each with the number of words its file holds; a level
// whose file is missing or cannot be read is left out.
std::vector<ShippedLevel> ReadShippedLevels(const std::string& gbkLibraryFolder);
