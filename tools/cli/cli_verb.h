#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace telvar::cli {

// Exit statuses shared by every verb.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

class InterruptWatch;

// Where a verb writes, and the verb being run (empty before one is known), whose usage a usage
// error shows.
struct CliStreams {
    std::ostream& out;
    std::ostream& err;
    std::string_view verb = {};
    // The program's SIGINT and SIGTERM, when it takes them; a verb that runs on many ports tells
    // it the time left and starts no new try once one came.
    InterruptWatch* interrupts = nullptr;
};

// Runs a verb with what its definition parsed.
using VerbRunner = std::function<int(CliStreams streams)>;

// One verb of telvar-cli: its name, a usage line, a one-line description, the definition of its
// arguments, and the function that runs it with the arguments after the verb.
struct CliVerb {
    std::string_view name;
    std::string_view usage;
    std::string_view description;
    VerbRunner (*define)(CLI::App& verb);
    int (*run)(std::span<const std::string> args, CliStreams streams);
};

std::span<const CliVerb> CliVerbs();

// Prints the problem and the usage of the verb being run (of every verb when none is known yet)
// to err and returns kExitUsage.
int UsageError(const CliStreams& streams, std::string_view problem);

// The whole command line after the program name: a verb and its arguments, or --help or
// --version. Help and version go to out with kExitOk.
int RunCli(std::span<const std::string> args, CliStreams streams);

// The named verb with the arguments after it.
int RunVerb(std::string_view name, std::span<const std::string> args, CliStreams streams);

VerbRunner DefineCommands(CLI::App& verb);
VerbRunner DefineShow(CLI::App& verb);
VerbRunner DefineSave(CLI::App& verb);
VerbRunner DefineDiff(CLI::App& verb);
VerbRunner DefineVerify(CLI::App& verb);
VerbRunner DefineWrite(CLI::App& verb);
VerbRunner DefineReadBack(CLI::App& verb);
VerbRunner DefineRead(CLI::App& verb);
VerbRunner DefineCheck(CLI::App& verb);
VerbRunner DefinePorts(CLI::App& verb);
VerbRunner DefineKeys(CLI::App& verb);
VerbRunner DefineStation(CLI::App& verb);

int RunCommands(std::span<const std::string> args, CliStreams streams);
int RunShow(std::span<const std::string> args, CliStreams streams);
int RunSave(std::span<const std::string> args, CliStreams streams);
int RunDiff(std::span<const std::string> args, CliStreams streams);
int RunVerify(std::span<const std::string> args, CliStreams streams);
int RunWrite(std::span<const std::string> args, CliStreams streams);
int RunReadBack(std::span<const std::string> args, CliStreams streams);
int RunRead(std::span<const std::string> args, CliStreams streams);
int RunCheck(std::span<const std::string> args, CliStreams streams);
int RunPorts(std::span<const std::string> args, CliStreams streams);
int RunKeys(std::span<const std::string> args, CliStreams streams);
int RunStation(std::span<const std::string> args, CliStreams streams);

}  // namespace telvar::cli
