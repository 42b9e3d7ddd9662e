// telvar-cli ports: which device each of COM1 ... COM9 stands for on this machine.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli_verb.h"
#include "serial_port_listing.h"

namespace telvar::cli {

VerbRunner DefinePorts(CLI::App& verb) {
    auto json = std::make_shared<bool>(false);
    verb.add_flag("--json", *json, "Print the ports as a JSON document");
    return [json](CliStreams streams) {
        const std::vector<ListedPort> ports = ListSerialPorts(SystemPortListingSources());
        streams.out << (*json ? FormatPortJson(ports) : FormatPortLines(ports)) << std::flush;
        return kExitOk;
    };
}

int RunPorts(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("ports", args, streams);
}

}  // namespace telvar::cli
