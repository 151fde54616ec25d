#include <clocale>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/macro_verbs.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    using namespace vadoreru;

    CLI::App app{"Vadoreru command-line tool: scripted and batch work with Quelm receivers",
                 "vadoreru-cli"};
    app.require_subcommand(1);

    int status = kExitOk;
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
        return kExitUsage;
    }
    return status;
}
