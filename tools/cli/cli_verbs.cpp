#include <ostream>

#include "cli_verb.h"

namespace telvar::cli {

std::span<const CliVerb> CliVerbs() {
    static const CliVerb verbs[] = {
        {"commands",
         "commands FILE.tvs [--sheet SHEET.csv --port PORT] [--firmware MAJOR.MINOR] "
         "[--form 1|2]",
         "List the lines and records a write of FILE would send, C-escaped", DefineCommands,
         RunCommands},
        {"show", "show FILE.tvs [--sheet SHEET.csv --port PORT]",
         "Print what Save would write for FILE", DefineShow, RunShow},
        {"save", "save IN.tvs OUT.tvs", "Load IN as Open does and save it into OUT", DefineSave,
         RunSave},
        {"diff",
         "diff SIDE SIDE   (SIDE: FILE.tvs, or --sheet SHEET.csv [--base BASE.tvs] --port PORT)",
         "Print the settings two configurations hold otherwise, as the pages show them", DefineDiff,
         RunDiff},
        {"verify",
         "verify [FILE.tvs] [--port PORT]... [--ports-from LIST] [--transcript LOG] "
         "[--quiet] [--json]",
         "Verify Modem Status", DefineVerify, RunVerify},
        {"write",
         "write FILE.tvs [--port PORT]... [--ports-from LIST] [--sheet SHEET.csv] "
         "[--check[=strict]] [--report REPORT.csv] [--resume REPORT.csv] [--retries N] "
         "[--transcript LOG] "
         "[--quiet] [--json]",
         "Write Configuration to the Modem", DefineWrite, RunWrite},
        {"readback",
         "readback FILE.tvs [--port PORT]... [--ports-from LIST] [--save OUT.tvs | "
         "--save-dir "
         "DIR] [--transcript LOG] [--quiet] [--json]",
         "Read Back Self-Dial Parameters", DefineReadBack, RunReadBack},
        {"read",
         "read [--port PORT]... [--ports-from LIST] [--base BASE.tvs] (--save OUT.tvs | "
         "--save-dir DIR) [--transcript LOG] [--quiet] [--json]",
         "Read what a modem holds into a configuration file", DefineRead, RunRead},
        {"check",
         "check FILE.tvs [--port PORT]... [--ports-from LIST] [--sheet SHEET.csv] "
         "[--check[=strict]] "
         "[--report REPORT.csv] [--resume REPORT.csv] [--retries N] [--transcript LOG] "
         "[--quiet] [--json]",
         "Compare what each modem holds with the configuration, without writing", DefineCheck,
         RunCheck},
        {"station",
         "station BASE.tvs --sheet SHEET.csv --report REPORT.csv [--watch DIR] [--match GLOB] "
         "[--port PORT]... [--labels DIR] [--print PRINTER] [--once N] [--check=strict] [--json]",
         "Provision each modem as it is plugged in, the sheet's rows in order", DefineStation,
         RunStation},
        {"ports", "ports [--json]", "List the devices and device servers COM1 ... COM9 stand for",
         DefinePorts, RunPorts},
        {"keys", "keys [--json]",
         "List the keys a sheet may name, with their labels, units, ranges and factory values",
         DefineKeys, RunKeys},
    };
    return verbs;
}

int UsageError(const CliStreams& streams, std::string_view problem) {
    std::ostream& err = streams.err;
    err << "telvar-cli: " << problem << "\n";
    for (const CliVerb& verb : CliVerbs()) {
        if (verb.name == streams.verb) {
            err << "usage: telvar-cli " << verb.usage << "\n";
            err << "'telvar-cli " << verb.name << " --help' tells more.\n";
            return kExitUsage;
        }
    }
    err << "usage:\n";
    for (const CliVerb& verb : CliVerbs()) {
        err << "  telvar-cli " << verb.usage << "\n";
    }
    err << "  telvar-cli --help | --version\n";
    return kExitUsage;
}

}  // namespace telvar::cli
