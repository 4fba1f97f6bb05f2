#pragma once
// lxtool: the command-line companion for library makers. Each command lives
// in its own file and registers itself with LXTOOL_COMMAND.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lxtool {

// Arguments after the command name, as given (UTF-8).
using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args);

struct Command {
    const char* name;
    const char* usage;  // one line: "decode FILE"
    const char* help;   // what it does, a few lines
    CommandFn run;
};

bool RegisterCommand(const Command& command);

// Prints a UTF-8 error line "lxtool: <text>" on standard error; returns 1.
int Fail(const std::string& utf8Text);
// Installs a message sink that prints the program's messages (GBK) on
// standard error as UTF-8; lxtool calls it before any command runs.
void UseConsoleMessages();
// A command-line file name (UTF-8) as a path.
std::string PathArg(const std::string& utf8);

// The largest input a command reads: far beyond any word list or source,
// and where a device that never ends (/dev/zero) is given up.
inline constexpr size_t kLargestInput = size_t{64} << 20;
// The bytes of the input file named on the command line; nothing, after
// the error line ("cannot read 'IN'" and `utf8After`), when it cannot be
// read or holds more than kLargestInput bytes.
std::optional<std::string> ReadInputFile(const std::string& utf8Name, const std::string& utf8After = {});

}  // namespace lxtool

#define LXTOOL_CONCAT2(a, b) a##b
#define LXTOOL_CONCAT(a, b) LXTOOL_CONCAT2(a, b)
#define LXTOOL_COMMAND(NAME, USAGE, HELP, FN) \
    static const bool LXTOOL_CONCAT(lxtool_registered_, __LINE__) = ::lxtool::RegisterCommand({NAME, USAGE, HELP, FN})
