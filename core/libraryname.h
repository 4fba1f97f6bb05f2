#pragma once
// The rule for library names: a name becomes a file name, so it may not
// hold a character that file names refuse.

#include <string>

// False (after the message) when `name` holds one of / \ " : | < > * ?
bool CheckLibraryName(const std::string& gbkName);

// True when `name` (a library's file name, as init.ini keeps the one a
// learner studies last) is the name of a file in the folder it is joined
// to: no folder, no "..", no root in it. A learner's libraries are in
// their own folder; any other name would reach another learner's files or
// a file outside the program folder.
bool IsFileNameInFolder(const std::string& gbkName);
