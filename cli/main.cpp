/*
 * Parses the command line with CLI11 and runs the one verb it names, returning that verb's exit
 * status. Each subcommand binds its options to locals of main, and its callback, run inside
 * app.parse, fills a request and stores the result in status. Verbs that talk to a receiver go
 * through RunReceiverVerb, which checks the link options, builds the Qt application, core loop and
 * port, and hands them to the verb. Dialogs get their changes sorted first and can also be listed
 * or recorded without a port. Parse errors skip status and get their code from UsageStatus.
 */
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/dialog_request.h"
#include "cli/dialog_verbs.h"
#include "cli/exit_status.h"
#include "cli/firmware_verbs.h"
#include "cli/link_options.h"
#include "cli/macro_play.h"
#include "cli/macro_verbs.h"
#include "cli/panel_verbs.h"
#include "cli/receiver_verbs.h"
#include "cli/tables_verb.h"
#include "cli/tools_term.h"
#include "cli/tools_verbs.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/settings_store.h"
#include "platform/headless/scripted_user.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/qt_port_list.h"
#include "platform/qt/qt_serial_port.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "simulator/link/simulated_port.h"

namespace {

using namespace vadoreru;

// Set by Ctrl+C during a firmware download.
volatile std::sig_atomic_t g_interrupted = 0;

// The status of a wrong command line: the macro verbs keep theirs, the receiver commands use the
// usual one for usage errors.
int UsageStatus(int argc, char** argv) {
    // The words are scanned from the left and the first known verb decides, so options in front of
    // it are passed over. The receiver verbs return the same status as the fallback, yet testing
    // for them matters because it ends the scan: in `send macro` the scan stops at send, and the
    // text macro is not taken for the verb.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Playing a macro is a receiver command.
        if (arg == "macro")
            return i + 1 < argc && std::string_view(argv[i + 1]) == "play" ? kExitCliUsage
                                                                           : kExitUsage;
        if (arg == "ports" || arg == "identify" || arg == "status" || arg == "dialog" ||
            arg == "mode" || arg == "send" || arg == "internal-log" || arg == "log" ||
            arg == "term" || arg == "firmware" || arg == "tables")
            return kExitCliUsage;
        // The panels' and the Zemba outputs' verbs.
        if (arg == "outputs" || arg == "watch") return kExitCliUsage;
    }
    return kExitCliUsage;
}

using ReceiverVerb = std::function<int(EventLoop&, SerialPort&, const LinkOptions&)>;

// A receiver verb on real time: the Qt loop drives the core loop, the port is QSerialPort's or
// the in-process simulator's.
int RunReceiverVerb(int argc, char** argv, const LinkOptions& options, const ReceiverVerb& verb) {
    // The options passed in are const, so a code from the environment goes into a copy. The check
    // below and the verb must both get this copy, or they would not see that code.
    LinkOptions withCode = options;
    // The option wins over the environment.
    if (withCode.accessCode.empty()) {
        // getenv gives null for an unset variable, and a string must not be assigned from null;
        // the code then stays empty.
        if (const char* code = std::getenv("VADORERU_ACCESS_CODE")) withCode.accessCode = code;
    }
    const std::string problem = CheckLinkOptions(withCode);
    if (!problem.empty()) {
        std::cerr << "vadoreru-cli: " << problem << "\n";
        return kExitCliUsage;
    }
    // The order of these locals is also their lifetime rule: the driver refers to the loop and the
    // clock, and the loop to the clock, so each is built after what it uses. The port comes last
    // and is therefore destroyed first, while the loop and the Qt application still exist. Only
    // one QCoreApplication may exist at a time, so a verb run from here must not make its own.
    QCoreApplication app(argc, argv);
    SystemClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop, clock);
    std::unique_ptr<SerialPort> port;
    if (options.simulate.empty()) {
        port = std::make_unique<QtSerialPort>();
    } else {
        std::string error;
        // A null port means that the simulator would not take the --simulate value; the reason is
        // in error, and it counts as a wrong command line because nothing has been opened yet.
        port = sim::MakeSimulatedPort(loop, {options.simulate, "", {}, {}}, error);
        if (!port) {
            std::cerr << "vadoreru-cli: --simulate: " << error << "\n";
            return kExitCliUsage;
        }
    }
    return verb(loop, *port, withCode);
}

// The changes of the dialog verb in the order they were typed: CLI11 keeps each option's values
// apart, its parse order says how they interleave.
std::optional<std::vector<DialogChange>> ChangesInOrder(const CLI::App& dialog) {
    // Counts how many values of each option have been used so far. For `--set 1369=15 --check 1335
    // --set 1370=2` the parse order is set, check, set; the first set takes index 0 of its values,
    // check takes index 0 of its own, and the second set takes index 1, so the changes come out as
    // they were typed.
    std::map<const CLI::Option*, std::size_t> taken;
    std::vector<DialogChange> changes;
    for (const CLI::Option* option : dialog.parse_order()) {
        const std::string name = option->get_name();
        // These names must match changeNames in main: an option added there but not here would be
        // accepted on the command line and then dropped.
        if (name != "--set" && name != "--check" && name != "--uncheck" && name != "--choose" &&
            name != "--click") {
            continue;
        }
        const std::size_t index = taken[option]++;
        const std::vector<std::string>& values = option->results();
        if (index >= values.size()) continue;
        std::string error;
        std::optional<DialogChange> change = ParseDialogChange(name, values[index], error);
        // One change that cannot be parsed gives up the whole list, so no dialog is run with part
        // of the changes. The empty optional means this failure; an empty vector just means that
        // no change was asked for.
        if (!change) {
            std::cerr << "vadoreru-cli: " << error << "\n";
            return std::nullopt;
        }
        changes.push_back(std::move(*change));
    }
    return changes;
}

// `dialog`: the list, a macro recording, or a dialog on a receiver.
int RunDialogVerb(int argc, char** argv, const LinkOptions& link, DialogRequest request,
                  const CLI::App& dialog) {
    std::optional<std::vector<DialogChange>> changes = ChangesInOrder(dialog);
    if (!changes) return kExitCliUsage;
    request.changes = std::move(*changes);
    request.json = link.json;
    if (request.list) {
        // Listing runs no dialog, so anything that would act on one is refused rather than
        // silently ignored. request.changes has to be filled in before this test, which is why the
        // changes are parsed first.
        if (!request.command.empty() || !request.changes.empty() || request.press ||
            !request.answers.empty() || !request.recordFile.empty() || request.show) {
            std::cerr << "vadoreru-cli: dialog --list takes no command, change or --record\n";
            return kExitCliUsage;
        }
        // Without a port or a simulator the list is printed straight away, with no Qt application
        // or event loop. With either of them the receiver is asked as well, and the link options
        // are checked on the way.
        if (link.port.empty() && link.simulate.empty()) return ListDialogs(link.json, std::cout);
        return RunReceiverVerb(
            argc, argv, link, [](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return ListDialogsOnReceiver(loop, port, options, std::cout, std::cerr);
            });
    }
    if (request.command.empty()) {
        std::cerr << "vadoreru-cli: dialog: give the COMMAND (a number or name; --list shows "
                     "them)\n";
        return kExitCliUsage;
    }
    // The same scripted user serves both ways below; it is passed by reference and must outlive
    // the call that runs the dialog.
    ScriptedUser user;
    if (!request.recordFile.empty()) {
        // Recording opens no port, so it does not go through RunReceiverVerb: it has its own check
        // of the link options and builds its own application, loop and driver, in the same order.
        // It returns from inside this block, so the application made here is never alive together
        // with the one RunReceiverVerb makes.
        const std::string problem = CheckRecordOptions(link);
        if (!problem.empty()) {
            std::cerr << "vadoreru-cli: " << problem << "\n";
            return kExitCliUsage;
        }
        QCoreApplication app(argc, argv);
        SystemClock clock;
        EventLoop loop(clock);
        QtLoopDriver driver(loop, clock);
        return RecordDialog(loop, link, request, user, std::cout, std::cerr);
    }
    // Capturing by reference is sound here and in the callbacks of main because RunReceiverVerb
    // calls the verb before it returns and keeps no copy of it.
    return RunReceiverVerb(
        argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
            return RunReceiverDialog(loop, port, options, request, user, std::cout, std::cerr);
        });
}

// `term`'s typed lines from standard input, read when Qt's loop says there is something to read,
// so the receiver's replies keep coming while nothing is typed.
class StdinLines final : public TermInput {
  public:
    // The callbacks are stored before the notifier exists, since ReadSome and Drain call them
    // without testing for empty ones. The notifier belongs to this object, so the connection that
    // captures this ends when the object is destroyed.
    void Start(std::function<void(const std::string&)> onLine,
               std::function<void()> onEnd) override {
        onLine_ = std::move(onLine);
        onEnd_ = std::move(onEnd);
        notifier_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadSome(); });
    }
    // Pausing stops both the reading and the handing out of lines, so unread input waits in the
    // system. Resuming drains at once, because lines already in pending_ cause no new
    // notification. After the end of input the notifier stays off: a descriptor at its end keeps
    // reporting that it is readable and would call ReadSome over and over.
    void SetPaused(bool paused) override {
        paused_ = paused;
        if (notifier_ && !eof_) notifier_->setEnabled(!paused);
        if (!paused) Drain();
    }

  private:
    void ReadSome() {
        char buffer[4096];
        // One read per notification, so that the loop gets its turn and the receiver's replies are
        // handled between blocks. A block may end in the middle of a line, which is why the bytes
        // gather in pending_. Zero bytes, the end of input, and a read error are treated alike:
        // both end the input.
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            eof_ = true;
            notifier_->setEnabled(false);
        } else {
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
        Drain();
    }
    void Drain() {
        // paused_ is tested again for each line because onLine_ may pause the input; the lines
        // left over then wait for SetPaused(false). With "SN\r\nex" pending, the first turn hands
        // out "SN" and leaves "ex", which has no line end and stays until more bytes arrive or the
        // input ends. An empty line is handed out as well.
        while (!paused_) {
            std::size_t end = pending_.find('\n');
            if (end == std::string::npos) {
                if (!eof_ || pending_.empty()) break;
                end = pending_.size();  // the last line without its line end
            }
            std::string line = pending_.substr(0, end);
            // The line is removed before onLine_ is called, so a call that comes back into Drain
            // through SetPaused goes on with the next line instead of repeating this one. For a
            // last line without its line end, end equals the size, and the minimum keeps the count
            // within the text.
            pending_.erase(0, std::min(end + 1, pending_.size()));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            onLine_(line);
        }
        // The end is told only after every pending line has been handed out, and not while paused;
        // resuming comes back here. endTold_ is set before the call, so onEnd_ runs once even if
        // it leads to another Drain.
        if (eof_ && !paused_ && pending_.empty() && !endTold_) {
            endTold_ = true;
            onEnd_();
        }
    }

    std::function<void(const std::string&)> onLine_;
    std::function<void()> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string pending_;
    bool paused_ = false;
    bool eof_ = false;
    bool endTold_ = false;
};

// Listing ports opens none, so this needs neither an event loop nor the link options, apart from
// the choice of JSON.
int RunPorts(int argc, char** argv, bool json) {
    QCoreApplication app(argc, argv);
    return PrintPorts(ListSystemPorts(), json, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");

    CLI::App app{"Vadoreru command-line tool: scripted and batch work with Quelm receivers",
                 "vadoreru-cli"};
    // Exactly one verb has to be given, so a single status variable and one set of request
    // variables serve the whole run.
    app.require_subcommand(1);

    // The receiver commands' global options.
    LinkOptions link;
    // The option is kept so that --simulate can exclude it: giving both is a parse error, and
    // RunReceiverVerb need look only at simulate to choose the kind of port.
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
    // The default is set before parsing, so --settings overwrites it when given and the default
    // stands when it is not.
    link.settingsFile =
        IniSettingsStore::DefaultPath(std::string(LoadString(str::kAppTitle))).string();
    app.add_option("--trace", link.traceFile,
                   "Write every byte exchanged with the receiver to this file (the access code "
                   "masked)");
    app.add_option("--settings", link.settingsFile,
                   "The settings file that keeps the access codes (section Maintenance)");

    int status = kExitOk;
    CLI::App* ports = app.add_subcommand("ports", "List the system's serial ports");
    ports->fallthrough();  // the global options may follow the command too
    ports->callback([&] { status = RunPorts(argc, argv, link.json); });
    CLI::App* identify =
        app.add_subcommand("identify", "Identify the receiver and print its family and identity");
    identify->fallthrough();
    // The callbacks capture by reference and run only when the arguments have been parsed. They
    // therefore see the final values of link and of the requests, including global options typed
    // after the command, and must not be called once main has returned.
    identify->callback([&] {
        status = RunReceiverVerb(argc, argv, link,
                                 [](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                                     return Identify(loop, port, options, std::cout, std::cerr);
                                 });
    });
    StatusRequest statusRequest;
    CLI::App* statusVerb = app.add_subcommand(
        "status", "Identify the receiver and print its status after each status pass");
    statusVerb->fallthrough();
    statusVerb->add_option("--passes", statusRequest.passes, "Status passes to wait for (3)")
        ->check(CLI::PositiveNumber);
    statusVerb->add_flag("--follow", statusRequest.follow,
                         "Keep printing each update until the link is lost or Ctrl+C");
    statusVerb->callback([&] {
        // Redrawing in place makes sense only for a continuing display that a person watches, so
        // it is off for JSON and when the output goes to a file or a pipe. It can be settled only
        // here, since --follow and --json are not known before parsing.
        statusRequest.redrawInPlace = statusRequest.follow && !link.json && isatty(STDOUT_FILENO);
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return Status(loop, port, options, statusRequest, std::cout, std::cerr);
            });
    });

    DialogRequest dialogRequest;
    std::vector<std::string> answers;
    // CLI11 needs a place to store each option's values, but the order between the options is lost
    // in these vectors. The changes are therefore read through the options themselves, in
    // ChangesInOrder. The size must stay the same as that of the help and name arrays below.
    std::vector<std::string> changeValues[5];
    CLI::App* dialog = app.add_subcommand(
        "dialog",
        "Open a receiver dialog (by menu command number or name), change its controls, press its "
        "button; or record it into a macro");
    dialog->fallthrough();
    dialog->add_option("COMMAND", dialogRequest.command,
                       "The menu command's number (32816) or name (mask-angle)");
    dialog->add_flag("--list", dialogRequest.list,
                     "List the commands (with a receiver: whether it enables each)");
    dialog->add_flag("--show", dialogRequest.show,
                     "Print the controls after the receiver's answer and the changes");
    // Same order as changeNames: entry i of both arrays describes one option. The parentheses
    // around the long entry show that its two literals are one string and not two entries.
    const char* changeHelp[5] = {
        "ID=TEXT: type TEXT into edit box ID", "ID: tick check box ID, or choose radio button ID",
        "ID: clear check box ID",
        ("ID=ITEM: pick the entry ITEM of combo or list box ID (in a list that takes several, "
         "each adds one)"),
        "ID: press push button ID on the way (the dialog's own buttons, such as Add -->)"};
    const char* changeNames[5] = {"--set", "--check", "--uncheck", "--choose", "--click"};
    for (int i = 0; i < 5; ++i) {
        // A vector option would otherwise take all the words that follow it: in `dialog --set
        // 1369=15 mask-angle` the command name would become a second value of --set. With one
        // value expected per use, mask-angle is left for COMMAND, and the policy lets the option
        // be repeated, gathering the values instead of reporting an error.
        dialog->add_option(changeNames[i], changeValues[i], changeHelp[i])
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    int pressButton = kIdOk;
    CLI::Option* press = dialog->add_option("--press", pressButton,
                                            "The button to press at the end (default 1, OK)");
    dialog
        ->add_option("--answer", answers,
                     "yes|no|ok|cancel: the answer to the next question a message box asks")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::IsMember({"yes", "no", "ok", "cancel"}));
    dialog->add_option("--record", dialogRequest.recordFile,
                       "Record the dialog into this macro file (made when missing) instead of "
                       "sending it; --family names the macro's family (vorrin)");
    dialog->footer(
        "Changes are made in the order given, after the dialog has read the receiver; message "
        "boxes that only tell something are acknowledged.\n"
        "Examples:\n"
        "  vadoreru-cli --port /dev/ttyUSB0 dialog mask-angle --set 1369=15\n"
        "  vadoreru-cli --port /dev/ttyUSB0 --json dialog 32816 --show --press 2\n"
        "  vadoreru-cli dialog height-display --check 1335 --record bench.mac\n"
        "Exit status: 0 the dialog ended with OK, 1 with Cancel or the command is not offered, "
        "2 no receiver, 3 link lost, 64 wrong command line, 70 a question or step nothing "
        "answers.");
    dialog->callback([&] {
        // The press is passed on only when it was typed. RunDialogVerb can then tell an explicit
        // --press 1, which --list refuses, from the default of the same value.
        if (press->count() > 0) dialogRequest.press = pressButton;
        // The list given to IsMember has already limited the words, so the result is used without
        // a test. A word added to that list must also be one that ParseAnswer knows.
        for (const std::string& a : answers)
            dialogRequest.answers.push_back(*ParseAnswer(a));
        status = RunDialogVerb(argc, argv, link, dialogRequest, *dialog);
    });

    std::string mode;
    CLI::App* modeVerb =
        app.add_subcommand("mode", "Switch the receiver's mode and print the mode it reports");
    modeVerb->fallthrough();
    modeVerb->add_option("MODE", mode, "vbs, vrc, rtcm, raw, prom, hp or off")
        ->required()
        ->check(CLI::IsMember({"vbs", "vrc", "rtcm", "raw", "prom", "hp", "off"}));
    modeVerb->callback([&] {
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return SetReceiverModeVerb(loop, port, options, mode, std::cout, std::cerr);
            });
    });

    // VBS table transfer.
    TablesRequest tablesRequest;
    CLI::App* tables = app.add_subcommand(
        "tables", "Copy the receiver's VBS tables into a file, or a file into the receiver");
    tables->fallthrough();
    tables->require_subcommand(1);
    tables->footer(
        "Both tables when neither --almanac nor --sites is given. Progress goes to stderr.\n"
        "Exit status: 0 done, 1 refused or failed (the reason on stderr), 2 no receiver, 3 link "
        "lost, 64 wrong command line, 70 receive into an existing file without --replace.");
    // Both directions bind to the same tablesRequest, which works because require_subcommand lets
    // only one of them run. Only receive writes a file, so only it gets --replace; with send that
    // option is a parse error.
    for (const bool receive : {true, false}) {
        CLI::App* sub = tables->add_subcommand(
            receive ? "receive" : "send",
            receive ? "Write the receiver's tables to FILE (.tbl), replacing it only when all "
                      "have arrived"
                    : "Load the tables of FILE (.tbl) into the receiver, line by line");
        sub->fallthrough();
        sub->add_option("FILE", tablesRequest.file, "The table file")->required();
        sub->add_flag("--almanac", tablesRequest.almanac, "The almanac table");
        sub->add_flag("--sites", tablesRequest.sites, "The reference sites table");
        if (receive) sub->add_flag("--replace", tablesRequest.replace, "Replace an existing FILE");
        // receive is captured by value because the loop variable is gone by the time the callback
        // runs, during app.parse. The variables captured by reference belong to main and are still
        // there.
        sub->callback([&, receive] {
            tablesRequest.receive = receive;
            tablesRequest.progressBar = isatty(STDERR_FILENO) != 0;
            status = RunReceiverVerb(
                argc, argv, link,
                [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                    return TablesVerb(loop, port, options, tablesRequest, std::cout, std::cerr);
                });
        });
    }
    // Firmware: the download areas, a download, a software switch.
    FirmwareDownloadOptions firmwareOptions;
    std::vector<std::string> firmwareAnswers;
    int switchArea = 0;
    CLI::App* firmware =
        app.add_subcommand("firmware", "Download firmware into the receiver, list or switch areas");
    firmware->fallthrough();
    firmware->require_subcommand(1);
    CLI::App* areas = firmware->add_subcommand("areas", "List the receiver's download areas");
    areas->fallthrough();
    areas->callback([&] {
        status = RunReceiverVerb(
            argc, argv, link, [](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return FirmwareAreas(loop, port, options, std::cout, std::cerr);
            });
    });
    CLI::App* download = firmware->add_subcommand(
        "download",
        "Download a software file (mmnnbbaa.h86, or a .bin image for an Ostrel or a Zemba)");
    download->fallthrough();
    download->add_option("FILE", firmwareOptions.file, "The software file")->required();
    download->add_flag("--no-switch", firmwareOptions.noSwitch,
                       "Do not run the new software afterwards");
    // This is a separate option from the global --family and hides it for words after download:
    // `firmware download --family zemba F` sets firmwareOptions.family, while `--family zemba
    // firmware download F` sets link.family.
    download
        ->add_option("--family", firmwareOptions.family,
                     "zemba|ostrel: a receiver nobody identified takes the download as this family")
        ->check(CLI::IsMember({"zemba", "ostrel"}));
    download
        ->add_option("--answer", firmwareAnswers,
                     "yes|no|ignore|cancel: the answer to the next question, in order")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::IsMember({"yes", "no", "ignore", "cancel"}));
    download->footer(
        "Progress goes to stderr (a bar on a terminal); Ctrl+C cancels as the window's confirmed "
        "Cancel does.\n"
        "Exit status: 0 done, 1 failed or cancelled, 2 no receiver, 3 link lost, 64 wrong command "
        "line, 70 a question no --answer answers (nothing was sent).");
    download->callback([&] {
        // The dereference relies on the IsMember list above, which must hold only words that
        // ParseFirmwareAnswer knows; ignore is among them, so the dialog's ParseAnswer is not used
        // here. The order of the answers is the order of the questions.
        for (const std::string& a : firmwareAnswers)
            firmwareOptions.answers.push_back(*ParseFirmwareAnswer(a));
        firmwareOptions.progressBar = isatty(STDERR_FILENO) != 0;
        // From here on Ctrl+C no longer ends the process but only sets the flag, which the
        // download asks for through interrupted. The handler does no more than that because little
        // else is allowed in a signal handler, and volatile sig_atomic_t is the type that may be
        // written there. It is installed by this verb alone and before the port is opened, so an
        // early Ctrl+C is noted too.
        std::signal(SIGINT, [](int) { g_interrupted = 1; });
        firmwareOptions.interrupted = [] { return g_interrupted != 0; };
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return FirmwareDownload(loop, port, options, firmwareOptions, std::cout, std::cerr);
            });
        // Only a status of success is changed by the flag; a failure, a missing receiver or a lost
        // link keeps its own code, even when Ctrl+C was pressed as well.
        if (status == kExitOk && g_interrupted != 0) status = kExitCancelled;
    });
    CLI::App* switchVerb =
        firmware->add_subcommand("switch", "Run the software of another download area");
    switchVerb->fallthrough();
    // An area outside 1 to 11 is a parse error, so the receiver is not contacted for it.
    switchVerb->add_option("AREA", switchArea, "The area")->required()->check(CLI::Range(1, 11));
    switchVerb->callback([&] {
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return FirmwareSwitch(loop, port, options, switchArea, std::cout, std::cerr);
            });
    });

    // The Zemba's output ports (and, below, the panels' data followed).
    CLI::App* outputsVerb =
        app.add_subcommand("outputs", "Print which streams each port of a Zemba receiver carries");
    outputsVerb->fallthrough();
    outputsVerb->footer(
        "Exit status: 0 read, 1 not a Zemba receiver or the query failed, 2 no receiver, 3 link "
        "lost.");
    outputsVerb->callback([&] {
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return ZembaOutputsVerb(loop, port, options, std::cout, std::cerr);
            });
    });

    std::string watched;
    CLI::App* watchVerb = app.add_subcommand(
        "watch",
        "Follow the GPS data, debug messages or diagnostic reports as the panels show them");
    watchVerb->fallthrough();
    watchVerb->add_option("WHAT", watched, "gps, debug or diagnostic")
        ->required()
        ->check(CLI::IsMember({"gps", "debug", "diagnostic"}));
    watchVerb->footer(
        "Runs until stopped (Ctrl+C). Exit status: 2 no receiver, 3 link lost, 64 wrong command "
        "line.");
    watchVerb->callback([&] {
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                // WatchedPanelOf gives an optional, used here without a test because IsMember has
                // let only gps, debug and diagnostic through. A new word needs both places
                // changed.
                return WatchVerb(loop, port, options, *WatchedPanelOf(watched), std::cout,
                                 std::cerr);
            });
    });

    // The technician's tools.
    std::string sendText;
    CLI::App* sendVerb = app.add_subcommand(
        "send", "Send one raw command, framed for the receiver's family, and print the reply");
    sendVerb->fallthrough();
    sendVerb->add_option("TEXT", sendText, "The command as typed in the terminal (\"SN\")")
        ->required();
    sendVerb->footer(
        "Exit status: 0 the receiver answered, 1 it refused or did not answer, 2 no receiver, "
        "3 link lost, 64 wrong command line.");
    sendVerb->callback([&] {
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return SendVerb(loop, port, options, sendText, std::cout, std::cerr);
            });
    });

    CLI::App* termVerb = app.add_subcommand(
        "term", "An interactive command terminal: each typed line goes to the receiver");
    termVerb->fallthrough();
    termVerb->footer(
        "Lines are framed for the receiver's family as in the desktop's terminal; \"exit\" or "
        "the end of input leaves. Exit status: 0 done, 2 no receiver, 3 link lost.");
    termVerb->callback([&] {
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                // Made inside the verb because its socket notifier needs the Qt application, which
                // RunReceiverVerb creates. As a local it is also destroyed before the port and the
                // loop, so no typed line can reach them after they are gone.
                StdinLines input;
                return TermVerb(loop, port, options, input, std::cout, std::cerr);
            });
    });

    InternalLogRequest logRequest;
    std::vector<std::string> logAnswers;
    CLI::App* internalLog =
        app.add_subcommand("internal-log", "Read, clear or initialise the receiver's internal log");
    internalLog->fallthrough();
    internalLog->add_option("ACTION", logRequest.action, "read, clear or init")
        ->required()
        ->check(CLI::IsMember({"read", "clear", "init"}));
    internalLog->add_option("--out", logRequest.outFile, "read: write the log to this file");
    internalLog
        ->add_option("--answer", logAnswers, "yes|no: the answer to the clear or init question")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::IsMember({"yes", "no"}));
    internalLog->footer(
        "Exit status: 0 done, 1 the log could not be read or the question was answered no, "
        "2 no receiver, 3 link lost, 64 wrong command line, 70 a question --answer does not "
        "answer.");
    internalLog->callback([&] {
        // Clear and init ask a plain yes or no question, so the dialog's ParseAnswer serves here
        // too, with the choice narrowed by the check above.
        for (const std::string& a : logAnswers)
            logRequest.answers.push_back(*ParseAnswer(a));
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return InternalLogVerb(loop, port, options, logRequest, std::cout, std::cerr);
            });
    });

    LogRequest logVerbRequest;
    std::string logReplace;
    // These are optional so that a limit that was not given differs from any number: with neither
    // of them the request carries no limit. PositiveNumber refuses zero and negative values during
    // parsing.
    std::optional<double> logDuration;
    std::optional<int> logSamples;
    CLI::App* logVerb = app.add_subcommand(
        "log", "Log receiver attributes to a CSV file at a fixed interval (Vorrin receivers)");
    logVerb->fallthrough();
    logVerb
        ->add_option("--attributes", logVerbRequest.attributes,
                     "NAME[,NAME...]: actual-frequency, antenna-voltage, date-time, service-id, "
                     "signal-quality, signal-power, temperature, vbs-flags, test-frequency-error, "
                     "channel-frequency-error")
        ->required();
    logVerb->add_option("--interval", logVerbRequest.intervalS, "Seconds between lines (10)")
        ->check(CLI::PositiveNumber);
    logVerb->add_option("--out", logVerbRequest.out, "The CSV file")->required();
    logVerb->add_flag("--append", logVerbRequest.append, "Add to the end of the file");
    logVerb->add_option("--duration", logDuration, "Stop after this many seconds")
        ->check(CLI::PositiveNumber);
    logVerb->add_option("--samples", logSamples, "Stop after this many lines")
        ->check(CLI::PositiveNumber);
    logVerb
        ->add_option("--answer", logReplace,
                     "yes|no: whether to empty an existing file (without --append)")
        ->check(CLI::IsMember({"yes", "no"}));
    logVerb->footer(
        "Ctrl+C stops after the current cycle. Exit status: 0 stopped or finished, 1 a failure "
        "(named on stderr), 2 no receiver, 3 link lost, 64 wrong command line, 70 a question "
        "--answer does not answer.");
    logVerb->callback([&] {
        // Three cases are kept apart: yes sets replace to true, no sets it to false, and without
        // --answer it is left as it was, so the verb can tell that the question has no answer.
        if (!logReplace.empty()) logVerbRequest.replace = logReplace == "yes";
        logVerbRequest.durationS = logDuration;
        logVerbRequest.samples = logSamples;
        // Progress is meant for a person, so it needs a terminal on stderr and is left out with
        // --json.
        logVerbRequest.progress = !link.json && isatty(STDERR_FILENO);
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return LogVerb(loop, port, options, logVerbRequest, std::cout, std::cerr);
            });
    });

    CLI::App* macro = app.add_subcommand("macro", "Read and write macro files (.mac)");
    macro->require_subcommand(1);

    std::string dumpFile;
    bool dumpJson = false;
    CLI::App* dump =
        macro->add_subcommand("dump", "Print a macro file's title, family and commands");
    // The file verbs are not given link, so dump has a --json of its own, stored in dumpJson; it
    // belongs after the word dump.
    dump->add_flag("--json", dumpJson, "Print the macro as JSON");
    dump->add_option("FILE", dumpFile, "The macro file")->required();
    dump->callback([&] { status = MacroDump(dumpFile, dumpJson, std::cout, std::cerr); });

    std::string buildJson;
    std::string buildOut;
    CLI::App* build = macro->add_subcommand("build", "Write a macro file from its JSON form");
    build->add_option("JSON", buildJson, "The macro as JSON")->required();
    build->add_option("OUT", buildOut, "The macro file to write")->required();
    build->callback([&] { status = MacroBuild(buildJson, buildOut, std::cout, std::cerr); });

    std::string addFile;
    std::string addCommand;
    std::vector<std::string> addPayload;
    CLI::App* add = macro->add_subcommand(
        "add", "Append one command (its code or its name in the macro editor) to a macro file");
    add->add_option("FILE", addFile, "The macro file (made when missing)")->required();
    add->add_option("COMMAND", addCommand, "The command's code or name (\"Mask Angle\")")
        ->required();
    // A vector with zero or one value makes the payload optional and lets the callback turn a
    // missing one into nullopt.
    add->add_option("PAYLOAD", addPayload, "What follows the mnemonic, such as =15")
        ->expected(0, 1);
    add->callback([&] {
        const std::optional<std::string> payload =
            addPayload.empty() ? std::nullopt : std::optional<std::string>(addPayload.front());
        status = MacroAdd(addFile, addCommand, payload, std::cout, std::cerr);
    });

    std::string playFile;
    CLI::App* play = macro->add_subcommand(
        "play", "Play a macro file on the connected receiver, one command at a time");
    // An option typed after play climbs one level at a time, from play to macro to app, so both
    // must fall through for `macro play F --port /dev/ttyUSB0` to work. CLI11 copies this setting
    // from the parent when a subcommand is created; dump, build and add were created before it was
    // set on macro, so they do not take the global options after their names.
    macro->fallthrough();
    play->fallthrough();
    play->add_option("FILE", playFile, "The macro file (.mac)")->required();
    play->callback([&] {
        status = RunReceiverVerb(
            argc, argv, link, [&](EventLoop& loop, SerialPort& port, const LinkOptions& options) {
                return MacroPlay(loop, port, options, playFile, std::cout, std::cerr);
            });
    });

    // The verb itself runs inside this call, through its callback. The help exceptions derive from
    // ParseError in CLI11, so they must be caught first; in the last handler a plain --help would
    // end with a usage error's status. For them, exit prints the help and returns 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for its message only. CLI11's own number is dropped in favour of UsageStatus,
        // since the exit statuses promised in the help texts differ between the macro file verbs
        // and the receiver verbs.
        app.exit(e);
        return UsageStatus(argc, argv);
    }
    // Reached only when parsing succeeded, so status holds what the verb's callback stored.
    return status;
}
