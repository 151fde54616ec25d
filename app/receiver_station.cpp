#include "app/receiver_station.h"

#include "app/vrn_tk_app.h"
#include "link/port_settings.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

ReceiverStation::ReceiverStation(EventLoop& loop, CVrnTKApp& app, SettingsStore& settings,
                                 ReceiverPortSource source, GroupLedger* ledger)
    : loop_(loop), app_(app), settings_(settings), source_(std::move(source)), ledger_(ledger) {}

ReceiverStation::~ReceiverStation() {
    view_ = nullptr;
    document_.reset();
}

void ReceiverStation::Close() {
    if (!document_ || closing_) return;
    closing_ = true;
    loop_.PostIdleTask([this] {
        closing_ = false;
        CMainFrame* frame = app_.MainFrame();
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
        return child.ActiveView() == view_ && view_ ? view_->MenuId() : 0;
    });
    frame->SetStatusWindowActivator([this, frame](vadoreru::Document&) {
        for (ChildFrame* f : frame->ChildFrames().Frames()) {
            if (f->ActiveView() == view_) frame->ChildFrames().Activate(*f);
        }
    });
    added->InitialUpdate();
    return true;
}

}  // namespace vadoreru
