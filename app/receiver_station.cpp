/*
 * Brings the receiver document and its status window to life and takes them down again. Create
 * gets a port from the source, opens it, builds document, view and child frame, hands the main
 * frame its menu chooser, panel templates and activator, and runs the first update last. The
 * station owns the document and the panel templates; the view belongs to its child frame, so view_
 * is only a borrowed pointer, cleared before the document goes. Close does its work in an idle
 * task, while the destructor acts at once.
 */
#include "app/receiver_station.h"

#include "app/vrn_tk_app.h"
#include "dialogs/panels/diagnostic_view.h"
#include "dialogs/panels/gps_data_view.h"
#include "link/port_settings.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The panels are views of the receiver document; frames of other documents get none.
std::unique_ptr<DocTemplate> PanelTemplate(
    int form, std::function<std::unique_ptr<View>(EventLoop&, CReceiverDocument&)> make) {
    DocTemplate::Factories f;
    f.view = [make = std::move(make)](EventLoop& loop,
                                      Document& document) -> std::unique_ptr<View> {
        auto* receiver = dynamic_cast<CReceiverDocument*>(&document);
        if (receiver == nullptr) return nullptr;
        return make(loop, *receiver);
    };
    return std::make_unique<DocTemplate>(form, "", std::move(f));
}

}  // namespace

ReceiverStation::ReceiverStation(EventLoop& loop, CVrnTKApp& app, SettingsStore& settings,
                                 ReceiverPortSource source, GroupLedger* ledger)
    : loop_(loop), app_(app), settings_(settings), source_(std::move(source)), ledger_(ledger) {
    // "GPS Data" and "Debug Messages" share the list view; the receiver view tells each which
    // one it is when it feeds it.
    gpsDataPanels_ = PanelTemplate(dlg::kGpsDataForm, [](EventLoop& l, CReceiverDocument& d) {
        return std::make_unique<CKvGpsData>(l, d);
    });
    diagnosticPanels_ = PanelTemplate(dlg::kDiagnosticForm, [](EventLoop& l, CReceiverDocument& d) {
        // The report is read from the document whenever the panel asks, so the panel gets the
        // current one. The captured reference ties this function to the document's lifetime.
        return std::make_unique<CKvDiagnostic>(l, d, [&d] {
            const ReceiverStatus& status = d.Receiver().status;
            return CKvDiagnostic::StoredReport{status.diagnosticReport,
                                               status.diagnosticUtcSeconds};
        });
    });
}

ReceiverStation::~ReceiverStation() {
    // The frame was given plain pointers to templates that die with this object, so they are
    // withdrawn first.
    if (CMainFrame* frame = app_.MainFrame()) frame->SetPanelTemplates(nullptr, nullptr);
    view_ = nullptr;
    document_.reset();
}

void ReceiverStation::Close() {
    if (!document_ || closing_) return;
    // Further requests are ignored until the posted task has run, so only one is pending at a
    // time.
    closing_ = true;
    loop_.PostIdleTask([this] {
        closing_ = false;
        CMainFrame* frame = app_.MainFrame();
        // Checked again because the document or the frame may have gone between the request and
        // this task.
        if (!document_ || !frame) return;
        for (ChildFrame* child : frame->ChildFrames().FramesOf(*document_))
            frame->ChildFrames().Destroy(*child);
        view_ = nullptr;
        document_.reset();
    });
}

bool ReceiverStation::Create() {
    CMainFrame* frame = app_.MainFrame();
    if (!frame || !source_.makePort) return false;
    auto document = std::make_unique<CReceiverDocument>(source_.makePort());
    CVrnRecDoc& receiver = document->Receiver();

    if (source_.fixedLine) {
        receiver.SetLineSettings(*source_.fixedLine);
        // A failed open asks nothing here: the document is still made, with its port closed.
        if (receiver.OpenPort()) app_.SetPortOpenedOnce();
    } else {
        switch (receiver.OpenFromSettings(settings_, source_.portExists)) {
            case CVrnRecDoc::InitialOpen::kOpened:
                app_.SetPortOpenedOnce();
                break;
            case CVrnRecDoc::InitialOpen::kNotConfigured:
                break;
            case CVrnRecDoc::InitialOpen::kOpenFailed: {
                const int answer = ShowStringMessage(
                    loop_, frame->Id(), str::kCouldNotOpenPort, MessageBoxRequest::Icon::kError,
                    MessageBoxRequest::Buttons::kYesNo, receiver.GetLineSettings().portName);
                // The document is still local at this point, so No discards it with its port and
                // leaves document_ and view_ untouched.
                if (answer != modal_result::kYes) return false;
                break;
            }
        }
    }
    document->SetTitle(receiver.Title().empty() ? "Receiver" : receiver.Title());

    auto view = std::make_unique<CVrnRecView>(loop_, *document, app_, settings_, ledger_);
    view_ = view.get();
    auto child = std::make_unique<ChildFrame>(loop_);
    child->SetView(std::move(view));
    document_ = std::move(document);
    ChildFrame* added = frame->ChildFrames().Add(std::move(child));
    // The status window shows its family's menu while it is active.
    frame->SetMenuChooser([this](ChildFrame& child) {
        // After Close view_ is null and would equal the null view of an empty frame; the second
        // test keeps that from being dereferenced.
        return child.ActiveView() == view_ && view_ ? view_->MenuId() : 0;
    });
    frame->SetPanelTemplates(gpsDataPanels_.get(), diagnosticPanels_.get());
    frame->SetStatusWindowActivator([this, frame](vadoreru::Document&) {
        for (ChildFrame* f : frame->ChildFrames().Frames()) {
            if (f->ActiveView() == view_) frame->ChildFrames().Activate(*f);
        }
    });
    // Comes last because the view's first update installs its menu and starts the engine, whose
    // results may ask the frame for panels.
    added->InitialUpdate();
    return true;
}

}  // namespace vadoreru
