#include <unistd.h>
#include <QCoreApplication>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "cli/exit_status.h"
#include "cli/link_options.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_verbs.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/qt_port_list.h"
#include "platform/qt/qt_serial_port.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "simulator/link/simulated_port.h"

namespace {

using namespace vadoreru;

// The status of a wrong command line: the macro verbs keep theirs, the receiver commands use the
// usual one for usage errors.
int UsageStatus(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "macro") return kExitUsage;
        if (arg == "ports" || arg == "identify" || arg == "status") return kExitCliUsage;
    }
    return kExitCliUsage;
}

// `identify` and `status` on real time: the Qt loop drives the core loop, the port is
// QSerialPort's or the in-process simulator's.
int RunReceiverVerb(int argc, char** argv, const LinkOptions& options,
                    const std::optional<StatusRequest>& status) {
    LinkOptions withCode = options;
    // The option wins over the environment.
    if (withCode.accessCode.empty()) {
        if (const char* code = std::getenv("VADORERU_ACCESS_CODE")) withCode.accessCode = code;
    }
    const std::string problem = CheckLinkOptions(withCode);
    if (!problem.empty()) {
        std::cerr << "vadoreru-cli: " << problem << "\n";
        return kExitCliUsage;
    }
    QCoreApplication app(argc, argv);
    SystemClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop, clock);
    std::unique_ptr<SerialPort> port;
    if (options.simulate.empty()) {
        port = std::make_unique<QtSerialPort>();
    } else {
        std::string error;
        port = sim::MakeSimulatedPort(loop, {options.simulate, "", {}, {}}, error);
        if (!port) {
            std::cerr << "vadoreru-cli: --simulate: " << error << "\n";
            return kExitCliUsage;
        }
    }
    if (status) return Status(loop, *port, withCode, *status, std::cout, std::cerr);
    return Identify(loop, *port, withCode, std::cout, std::cerr);
}

int RunPorts(int argc, char** argv, bool json) {
    QCoreApplication app(argc, argv);
    return PrintPorts(ListSystemPorts(), json, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");

    CLI::App app{"Vadoreru command-line tool: scripted and batch work with Quelm receivers",
                 "vadoreru-cli"};
    app.require_subcommand(1);

    // The receiver commands' global options.
    LinkOptions link;
    auto* portOption = app.add_option("--port", link.port, "The serial port (a device path)");
    app.add_option("--simulate", link.simulate,
                   "Use the in-process simulator: vorrin, ostrel-mkiv, ostrel-mkv or zemba")
        ->excludes(portOption);
    app.add_option("--baud", link.baud, "Line rate, or auto (57600, 38400, 9600 in turn)");
    app.add_option("--family", link.family,
                   "auto, vorrin, zemba, ostrel-mkiii, ostrel-mkiv or ostrel-mkv");
    app.add_option("--update-rate", link.updateRateMs, "Update rate in milliseconds");
    app.add_option("--timeout", link.timeoutS, "Seconds to wait for a receiver");
    app.add_flag("--json", link.json, "Print JSON");
    app.add_option("--access-code", link.accessCode,
                   "The receivers' maintenance access code (or VADORERU_ACCESS_CODE)");
    link.settingsFile =
        IniSettingsStore::DefaultPath(std::string(LoadString(str::kAppTitle))).string();
    app.add_option("--settings", link.settingsFile,
                   "The settings file that keeps the access codes (section Maintenance)");

    int status = kExitOk;
    CLI::App* ports = app.add_subcommand("ports", "List the system's serial ports");
    ports->fallthrough();  // the global options may follow the command too
    ports->callback([&] { status = RunPorts(argc, argv, link.json); });
    CLI::App* identify =
        app.add_subcommand("identify", "Identify the receiver and print its family and identity");
    identify->fallthrough();
    identify->callback([&] { status = RunReceiverVerb(argc, argv, link, std::nullopt); });
    StatusRequest statusRequest;
    CLI::App* statusVerb = app.add_subcommand(
        "status", "Identify the receiver and print its status after each status pass");
    statusVerb->fallthrough();
    statusVerb->add_option("--passes", statusRequest.passes, "Status passes to wait for (3)")
        ->check(CLI::PositiveNumber);
    statusVerb->add_flag("--follow", statusRequest.follow,
                         "Keep printing each update until the link is lost or Ctrl+C");
    statusVerb->callback([&] {
        statusRequest.redrawInPlace = statusRequest.follow && !link.json && isatty(STDOUT_FILENO);
        status = RunReceiverVerb(argc, argv, link, statusRequest);
    });

    CLI::App* macro = app.add_subcommand("macro", "Read and write macro files (.mac)");
    macro->require_subcommand(1);

    std::string dumpFile;
    bool dumpJson = false;
    CLI::App* dump =
        macro->add_subcommand("dump", "Print a macro file's title, family and commands");
    dump->add_flag("--json", dumpJson, "Print the macro as JSON");
    dump->add_option("FILE", dumpFile, "The macro file")->required();
    dump->callback([&] { status = MacroDump(dumpFile, dumpJson, std::cout, std::cerr); });

    std::string buildJson;
    std::string buildOut;
    CLI::App* build = macro->add_subcommand("build", "Write a macro file from its JSON form");
    build->add_option("JSON", buildJson, "The macro as JSON")->required();
    build->add_option("OUT", buildOut, "The macro file to write")->required();
    build->callback([&] { status = MacroBuild(buildJson, buildOut, std::cout, std::cerr); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return UsageStatus(argc, argv);
    }
    return status;
}
