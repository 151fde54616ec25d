#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/receiver_document.h"
#include "app/vrn_rec_view.h"
#include "platform/core/doc_template.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"
#include "platform/core/settings_store.h"

namespace vadoreru {

class CVrnTKApp;

// Where the receiver document's port comes from: the system's serial port (opened from the
// stored "CmdPort" settings), or a simulated receiver with line settings of its own.
struct ReceiverPortSource {
    std::function<std::unique_ptr<SerialPort>()> makePort;
    // Set for a simulated receiver: opened with these, the stored settings are not consulted.
    std::optional<LineSettings> fixedLine;
    // Whether the system has a port of that name, asked without opening it; empty: every stored
    // port is tried.
    std::function<bool(const std::string&)> portExists;
};

// Makes the receiver document at start-up with its status window, and owns it until the program
// ends. The document goes before the windows: its views let go of it first.
class ReceiverStation {
  public:
    ReceiverStation(EventLoop& loop, CVrnTKApp& app, SettingsStore& settings,
                    ReceiverPortSource source, GroupLedger* ledger = nullptr);
    ~ReceiverStation();
    ReceiverStation(const ReceiverStation&) = delete;
    ReceiverStation& operator=(const ReceiverStation&) = delete;

    // The start-up step: opens the port and makes the status window. A port that is configured
    // but cannot be opened asks string 169; No ends start-up (false). Yes, or a port never
    // configured, gives a document with its port closed, and the status window asks for a port.
    bool Create();

    // Closes the document and its windows once the current handlers have returned (the view that
    // asks is one of them); the program goes on without a receiver document.
    void Close();

    CReceiverDocument* Document() const { return document_.get(); }
    CVrnRecView* View() const { return view_; }

  private:
    EventLoop& loop_;
    CVrnTKApp& app_;
    SettingsStore& settings_;
    ReceiverPortSource source_;
    GroupLedger* ledger_;
    // The panels' document types: "GPS Data" and "Debug Messages" share one.
    std::unique_ptr<DocTemplate> gpsDataPanels_;
    std::unique_ptr<DocTemplate> diagnosticPanels_;
    std::unique_ptr<CReceiverDocument> document_;
    CVrnRecView* view_ = nullptr;
    bool closing_ = false;
};

}  // namespace vadoreru
