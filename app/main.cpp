// vadoreru: the desktop program. Puts the application on screen with the Qt backend: real time on
// the Qt event loop, widgets built from templates, the per-user settings file, and the receiver on
// the serial port or simulated in this process (--simulate).

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "app/receiver_station.h"
#include "app/simulated_port_source.h"
#include "app/vrn_tk_app.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/qt_port_list.h"
#include "platform/qt/qt_serial_port.h"
#include "platform/qt/qt_settings_store.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

using namespace vadoreru;

constexpr int kUsageStatus = 64;

// The command line: [--simulate FAMILY [--preset NAME]] [FILE].
struct Arguments {
    std::string simulate;
    std::string preset;
    std::string file;
    std::string error;
};

Arguments ParseArguments(const QStringList& args) {
    Arguments parsed;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--simulate" && hasValue) {
            parsed.simulate = args[++i].toStdString();
        } else if (arg == "--preset" && hasValue) {
            parsed.preset = args[++i].toStdString();
        } else if (!arg.startsWith("-") && parsed.file.empty()) {
            parsed.file = arg.toStdString();
        } else {
            parsed.error = "unknown argument " + arg.toStdString();
        }
    }
    if (!parsed.preset.empty() && parsed.simulate.empty())
        parsed.error = "--preset needs --simulate";
    return parsed;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    // Qt sets the C library's locale from the environment; wire text and times must stay C.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
    // The program ends when the main frame closes, not when Qt runs out of windows.
    QApplication::setQuitOnLastWindowClosed(false);

    const Arguments args = ParseArguments(QApplication::arguments());
    if (!args.error.empty()) {
        std::fprintf(
            stderr,
            "vadoreru: %s\nusage: vadoreru [--simulate vorrin|ostrel-mkiv|ostrel-mkv|zemba "
            "[--preset NAME]] [FILE]\n",
            args.error.c_str());
        return kUsageStatus;
    }

    SystemClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop, clock);
    QtSettingsStore settings{std::string(LoadString(str::kMainFrameTitle))};
    CVrnTKApp app(loop, settings, BuildVersionTexts());
    app.SetPortLister([] {
        std::vector<PortChoice> ports;
        for (SystemPort& port : ListSystemPorts()) {
            ports.push_back({std::move(port.name), std::move(port.description)});
        }
        return ports;
    });

    ReceiverPortSource source;
    if (args.simulate.empty()) {
        source.makePort = [] { return std::make_unique<QtSerialPort>(); };
        source.portExists = [](const std::string& name) { return SystemPortExists(name); };
    } else {
        std::string error;
        source = SimulatedPortSource(loop, args.simulate, args.preset, error);
        if (!source.makePort) {
            std::fprintf(stderr, "vadoreru: --simulate: %s\n", error.c_str());
            return kUsageStatus;
        }
    }
    // Panels are placed 53 pixels above the bottom of the client area, which held the bars of
    // the original layout; Qt's bars have other heights, so the screen reports the client area as
    // the child area plus that allowance, and the panels sit at the bottom of the child area.
    QtDesktopScreen screen(loop, CMainFrame::kBottomPanelGap);
    // Declared after the screen, so the receiver document goes first and its views let go of the
    // port while the windows that show them still exist.
    ReceiverStation station(loop, app, settings, std::move(source));
    app.SetReceiverDocumentFactory([&station] { return station.Create(); });
    app.SetReceiverDocumentCloser([&station] { station.Close(); });
    app.SetStartupFile(args.file);
    if (!app.InitInstance(screen.Hooks([&app] { return app.MainFrame()->WindowParts(); }))) {
        return 1;
    }
    return loop.Run();
}
