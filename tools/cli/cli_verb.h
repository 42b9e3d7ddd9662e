#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace telvar::cli {

// Exit statuses shared by every verb.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct CliStreams {
    std::ostream& out;
    std::ostream& err;
};

// One verb of telvar-cli: its name, a usage line, and the function that runs it with the
// arguments after the verb.
struct CliVerb {
    std::string_view name;
    std::string_view usage;
    int (*run)(std::span<const std::string> args, CliStreams streams);
};

std::span<const CliVerb> CliVerbs();

// Prints the usage of every verb to err and returns kExitUsage.
int UsageError(std::ostream& err, std::string_view problem);

int RunCommands(std::span<const std::string> args, CliStreams streams);
int RunShow(std::span<const std::string> args, CliStreams streams);
int RunSave(std::span<const std::string> args, CliStreams streams);
int RunVerify(std::span<const std::string> args, CliStreams streams);
int RunWrite(std::span<const std::string> args, CliStreams streams);
int RunReadBack(std::span<const std::string> args, CliStreams streams);

}  // namespace telvar::cli
