// The receiver-port dialogs against the simulated receivers: each family's port read and written,
// the command port's change that moves the PC's own port with it (and back when it fails), the
// macro view's recording, and the Vorrin's port swap.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "link/port_settings.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/answering_view.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using Lines = std::vector<std::string>;

// The position of a rate in the dialog's baud box.
int RateAt(const DialogModel& d, std::string_view rate) {
    for (int i = 0; i < d.GetCount(ctl::kPortBaudBox); ++i) {
        if (d.GetItemText(ctl::kPortBaudBox, i) == rate) return i;
    }
    return -1;
}

std::string BaudShown(const DialogModel& d) {
    const int at = d.GetCurSel(ctl::kPortBaudBox);
    return at < 0 ? "" : d.GetItemText(ctl::kPortBaudBox, at);
}

bool AnyLineHas(const Lines& lines, std::string_view text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

PortSettings StoredAt19200() {
    return PortSettings{"ttySIM0", 7, 1, 0, 0, 0};
}

// The receiver listens at 19200 baud only, as the PC's port is set; after the change both speak
// 38400, the PC keeps that for its next start, and the receiver still answers.
TEST(CommandPort, ChangeMovesThePcPortWithTheReceiver) {
    DialogRig rig({"vorrin", "", {"baud=19200"}, {}});
    rig.view->SetSettingsStore(&rig.settings);
    StorePortSettings(rig.settings, StoredAt19200());
    rig.Identify();
    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kPortNameGroup), "Command Port");
            EXPECT_EQ(BaudShown(d), "19200");
            EXPECT_EQ(d.GetCount(ctl::kPortBaudBox), 10);
            EXPECT_EQ(d.GetRadioIndex(ctl::kPortDataBitsSeven), 1);
            EXPECT_FALSE(d.IsVisible(ctl::kPortEnabled));
            EXPECT_FALSE(d.IsVisible(ctl::kPortOutputGroup));
        })
        .Select(ctl::kPortBaudBox, 8)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kCommandPort), modal_result::kOk);
    // The answer at the new speed is what shows that the receiver took it.
    EXPECT_EQ(rig.Written(), (Lines{"CR\\r", "CR=38400,8,N,1\\r", "\\r", "CR\\r"}));
    EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 38400);
    EXPECT_EQ(LoadPortSettings(rig.settings).baudRate, 8);

    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(BaudShown(d), "38400"); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kCommandPort), modal_result::kCancel);
}

// The Zemba's command port: only the rate can change, the change needs no empty line after it,
// and the PC follows it as with a Vorrin.
TEST(CommandPort, ZembaChangeMovesThePcPortToo) {
    DialogRig rig({"zemba", "", {"baud=19200"}, {}});
    rig.view->SetSettingsStore(&rig.settings);
    StorePortSettings(rig.settings, StoredAt19200());
    rig.Identify();
    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(BaudShown(d), "19200");
            EXPECT_FALSE(d.IsEnabled(ctl::kPortParityBox));
            EXPECT_FALSE(d.IsEnabled(ctl::kPortStopBitsTwo));
        })
        .Do("choose 38400",
            [](DialogModel& d) { return d.UserSelect(ctl::kPortBaudBox, RateAt(d, "38400")); })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kCommandPort), modal_result::kOk);
    const Lines written = rig.Written();
    EXPECT_TRUE(AnyLineHas(written, "$PSLIS,SPD,B,38400")) << rig.tap->transcript;
    // The Vorrin's empty line after the change is not the Zemba's.
    for (const std::string& line : written)
        EXPECT_NE(line, "\\r");
    EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 38400);
    EXPECT_EQ(LoadPortSettings(rig.settings).baudRate, 8);
    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(BaudShown(d), "38400"); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kCommandPort), modal_result::kCancel);
}

// A view that reads the command port at 19200 baud and loses the link while the change goes.
class LinkLostOnSet final : public Window, public CVrnRecBaseView {
  public:
    LinkLostOnSet(EventLoop& loop, CVrnRecDoc& doc, SettingsStore& store)
        : Window(loop), doc_(doc), store_(store) {}
    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return &doc_; }
    SettingsStore* GetSettingsStore() override { return &store_; }
    void OnMessage(Message& m) override {
        std::unique_ptr<CVrnCmdArray> group = m.Take<CVrnCmdArray>();
        if (!group) return;
        const bool set = group->GetAt(0).hasPayload;
        if (!set) group->GetAt(0).reply.SetText("19200,8,N,1");
        lineWhenAnswered.push_back(doc_.GetLineSettings().baudRate);
        storedWhenAnswered.push_back(LoadPortSettings(store_).baudRate);
        const WindowId to = group->replyWindow;
        Loop().Post(to, msg::kCommandReply, set ? group_result::kLinkError : group_result::kDone,
                    Box(std::move(group)));
    }
    std::vector<int> lineWhenAnswered;
    std::vector<int> storedWhenAnswered;

  private:
    CVrnRecDoc& doc_;
    SettingsStore& store_;
};

// A change that fails leaves the PC where it was: its document's line settings and its stored
// ones, and the user is told which settings it uses.
TEST(CommandPort, FailedChangePutsThePcPortBack) {
    DialogRig rig({"vorrin", "", {}, {}});
    StorePortSettings(rig.settings, StoredAt19200());
    rig.doc->familyCode = family::kVorrin;
    rig.doc->firmwareVersion = "02.13.03";
    rig.doc->hardwareNumber = 2;
    LinkLostOnSet view(rig.loop, *rig.doc, rig.settings);
    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Select(ctl::kPortBaudBox, 8)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kCouldNotGetChangePortSettings, modal_result::kOk);
    rig.user.AnswerMessageBox(str::kPcPortKeptAt, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kCommandPort, &view), modal_result::kCancel);
    // The engine had the new line for the change; the stored settings waited for the answer.
    EXPECT_EQ(view.lineWhenAnswered, (std::vector<int>{19200, 38400}));
    EXPECT_EQ(view.storedWhenAnswered, (std::vector<int>{7, 7}));
    EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 19200);
    EXPECT_EQ(LoadPortSettings(rig.settings), StoredAt19200());
    EXPECT_NE(rig.user.MessageBoxesSeen().back().text.find("ttySIM0:19200,8,N,1"),
              std::string::npos);
}

// A receiver that refuses the change answers at its old speed, which the PC has already left:
// the PC's port goes back, its stored settings stay, and the user hears of it; the receiver still
// answers afterwards at the old speed.
TEST(CommandPort, RefusedChangeIsNoSuccess) {
    DialogRig rig({"vorrin", "", {"baud=19200"}, {"refuse:CR#2"}});
    rig.view->SetSettingsStore(&rig.settings);
    StorePortSettings(rig.settings, StoredAt19200());
    rig.Identify();
    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Select(ctl::kPortBaudBox, 8)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kCouldNotGetChangePortSettings, modal_result::kOk);
    rig.user.AnswerMessageBox(str::kPcPortKeptAt, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kCommandPort), modal_result::kCancel) << rig.tap->transcript;
    EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 19200);
    EXPECT_EQ(LoadPortSettings(rig.settings), StoredAt19200());

    // The unanswered check made the status window forget the receiver; it is found again.
    rig.Identify();
    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(BaudShown(d), "19200"); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kCommandPort), modal_result::kCancel);
}

// A rate the dialog does not offer shows no choice; OK asks for one.
TEST(PortDialog, EveryValueMustBeChosen) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.doc->familyCode = family::kVorrin;
    rig.doc->firmwareVersion = "02.13.03";
    rig.doc->hardwareNumber = 2;
    testing::AnsweringView view(
        rig.loop, testing::Replies({{vorrin::kDataPortRate, "115200,8,N,1"}}), rig.doc.get());
    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetCurSel(ctl::kPortBaudBox), -1); })
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kPortConfiguration)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kPortBaudBox); })
        .Select(ctl::kPortBaudBox, 6)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kDataPort, &view), modal_result::kOk);
    ASSERT_EQ(view.answered.size(), 2U);
    EXPECT_EQ(testing::Describe(*view.answered[1]), Lines{"DR =9600,8,N,1"});
}

// Each family's ports: the query, what the dialog offers, and the set it sends.
TEST(PortDialog, FamiliesReadAndWriteTheirPorts) {
    struct Case {
        const char* family;
        int command;
        const char* portName;
        std::vector<std::string> settings;
        int baudItems;
        bool enabledShown;
        bool outputShown;
        const char* queryHas;
        const char* setHas;
    };
    const Case cases[] = {
        {"vorrin",
         cmd::kAuxiliaryPort,
         "Auxiliary Port",
         {},
         10,
         false,
         false,
         "AR\\r",
         "AR=4800,8,N,1\\r"},
        {"vorrin",
         cmd::kInternalGpsPort,
         "Internal GPS Port",
         {},
         10,
         false,
         false,
         "IR\\r",
         "IR=4800,8,N,1\\r"},
        // An early unit's auxiliary port: 600 … 9600 only.
        {"vorrin",
         cmd::kAuxiliaryPort,
         "Auxiliary Port",
         {"hardware=-1"},
         5,
         false,
         false,
         "AR\\r",
         "AR=4800,8,N,1\\r"},
        {"vorrin",
         cmd::kDataPort,
         "Data Port",
         {"firmware=02.01.00"},
         9,
         false,
         false,
         "DR\\r",
         "DR=4800,8,N,1\\r"},
        {"ostrel-mkiv",
         cmd::kRtcmOutputPort,
         "RTCM Output",
         {},
         8,
         true,
         false,
         "$PRPS,QRY,DDP,0,T",
         "$PRPS,DDP,0,T,"},
        {"ostrel-mkv",
         cmd::kNmeaInputPort,
         "NMEA Input",
         {},
         8,
         true,
         false,
         "$PRPS,QRY,DDP,0,R",
         "$PRPS,DDP,0,R,"},
        {"ostrel-mkiv",
         cmd::kDiagnosticOutputPort,
         "Diagnostic Output",
         {},
         8,
         true,
         true,
         "$PRPS,QRY,DDP,1,T",
         "$PRPS,DDP,1,T,"},
        {"zemba",
         cmd::kDataPort,
         "Data Port",
         {},
         8,
         false,
         false,
         "$PSLIQ,SPD,A",
         "$PSLIS,SPD,A,4800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.portName);
        DialogRig rig({c.family, "", c.settings, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kPortConfiguration)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) {
                EXPECT_EQ(d.GetText(ctl::kPortNameGroup), c.portName);
                EXPECT_EQ(d.GetCount(ctl::kPortBaudBox), c.baudItems);
                EXPECT_GE(d.GetCurSel(ctl::kPortBaudBox), 0);
                EXPECT_EQ(d.IsVisible(ctl::kPortEnabled), c.enabledShown);
                EXPECT_EQ(d.IsVisible(ctl::kPortOutputGroup), c.outputShown);
            })
            .Do("choose 4800",
                [](DialogModel& d) { return d.UserSelect(ctl::kPortBaudBox, RateAt(d, "4800")); })
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(c.command), modal_result::kOk);
        const Lines written = rig.Written();
        EXPECT_TRUE(AnyLineHas(written, c.queryHas)) << rig.tap->transcript;
        EXPECT_TRUE(AnyLineHas(written, c.setHas)) << rig.tap->transcript;
    }
}

// Ticking "Enabled" with diagnostic messages on the Ostrel's diagnostic output: mode 4.
TEST(PortDialog, OstrelDiagnosticOutputSendsItsMode) {
    DialogRig rig({"ostrel-mkiv", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kPortConfiguration)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(ctl::kPortDataBitsSeven));
            EXPECT_EQ(d.GetCount(ctl::kPortParityBox), 3);
        })
        .Do("enable the port",
            [](DialogModel& d) {
                return d.GetCheck(ctl::kPortEnabled) || d.UserClick(ctl::kPortEnabled);
            })
        .Inspect([](const DialogModel& d) { EXPECT_TRUE(d.IsEnabled(ctl::kPortOutputDiagnostic)); })
        .Click(ctl::kPortOutputDiagnostic)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kDiagnosticOutputPort), modal_result::kOk);
    EXPECT_TRUE(AnyLineHas(rig.Written(), "$PRPS,DDP,1,T,4,")) << rig.tap->transcript;
}

// The macro view records the Vorrin's data, auxiliary and internal GPS ports with every rate
// offered and nothing chosen; the command port is the receiver view's only.
TEST(PortDialog, MacroViewRecordsTheVorrinPorts) {
    struct Case {
        int command;
        const char* recorded;
    };
    const Case cases[] = {{cmd::kDataPort, "DR =57600,7,E,2"},
                          {cmd::kAuxiliaryPort, "AR =57600,7,E,2"},
                          {cmd::kInternalGpsPort, "IR =57600,7,E,2"}};
    for (const Case& c : cases) {
        DialogRig rig({"vorrin", "", {}, {}});
        auto macro = rig.MacroView();
        rig.user.InDialog(dlg::kPortConfiguration)
            .Inspect([](const DialogModel& d) {
                EXPECT_TRUE(d.IsEnabled(kIdOk));
                EXPECT_EQ(d.GetCurSel(ctl::kPortBaudBox), -1);
                EXPECT_EQ(d.GetCount(ctl::kPortBaudBox), 10);
            })
            .Select(ctl::kPortBaudBox, 9)
            .Select(ctl::kPortParityBox, 2)
            .Click(ctl::kPortDataBitsSeven)
            .Click(ctl::kPortStopBitsTwo)
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(c.command, macro.get()), modal_result::kOk);
        EXPECT_TRUE(rig.Written().empty());
        ASSERT_EQ(macro->Recorded().size(), 1U);
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), Lines{c.recorded});
    }
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    EXPECT_FALSE(RunRoute(*macro, cmd::kCommandPort).has_value());
}

TEST(PortSwap, ChangeIsConfirmedSentAndFollowedByTheCableQuestion) {
    DialogRig rig({"vorrin", "", {"hardware=-1"}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kPortSwap)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(ctl::kPortSwapOff), 0); })
        .Click(ctl::kPortSwapOn)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kConfirmPortSwap, modal_result::kNo);
    rig.user.InDialog(dlg::kPortSwap).Press(kIdOk);
    rig.user.AnswerMessageBox(str::kConfirmPortSwap, modal_result::kYes);
    rig.user.AnswerMessageBox(str::kChangeCablesReconfigurePort, modal_result::kNo);
    EXPECT_EQ(rig.Run(cmd::kPortSwap), modal_result::kOk);
    const Lines written = rig.Written();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "MTSWAP=ON\\r");
    EXPECT_FALSE(AnyLineHas(written, "MAINT=OFF"));
}

// A view whose user turned the swap confirmation off, and which counts the times it offers the
// PC's port settings; the receiver's swap is off.
class SwapView final : public Window, public CVrnRecBaseView {
  public:
    SwapView(EventLoop& loop, CVrnRecDoc& doc) : Window(loop), doc_(doc) {}
    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return &doc_; }
    bool ConfirmPortSwap() const override { return false; }
    void ConfigurePcPort() override { ++pcPortOffered; }
    void OnMessage(Message& m) override {
        std::unique_ptr<CVrnCmdArray> group = m.Take<CVrnCmdArray>();
        if (!group) return;
        for (int i = 0; i < group->GetCount(); ++i) {
            if (!group->GetAt(i).hasPayload) group->GetAt(i).reply.SetText("OFF");
        }
        sent.push_back(testing::Describe(*group));
        const WindowId to = group->replyWindow;
        Loop().Post(to, msg::kCommandReply, group_result::kDone, Box(std::move(group)));
    }
    std::vector<Lines> sent;
    int pcPortOffered = 0;

  private:
    CVrnRecDoc& doc_;
};

// Without the confirmation the change goes at once; a Yes to the cable question offers the PC's
// port settings, a No does not.
TEST(PortSwap, WithoutConfirmationTheChangeGoesAndYesOffersThePcPort) {
    for (const int cables : {modal_result::kYes, modal_result::kNo}) {
        DialogRig rig({"vorrin", "", {}, {}});
        rig.doc->familyCode = family::kVorrin;
        rig.doc->firmwareVersion = "02.13.03";
        rig.doc->hardwareNumber = -1;
        SwapView view(rig.loop, *rig.doc);
        rig.user.InDialog(dlg::kPortSwap)
            .WaitUntilEnabled(kIdOk)
            .Click(ctl::kPortSwapOn)
            .Press(kIdOk);
        rig.user.AnswerMessageBox(str::kChangeCablesReconfigurePort, cables);
        EXPECT_EQ(rig.Run(cmd::kPortSwap, &view), modal_result::kOk);
        for (const auto& box : rig.user.MessageBoxesSeen())
            EXPECT_EQ(box.text.find("Are you sure"), std::string::npos) << box.text;
        ASSERT_EQ(view.sent.size(), 2U);
        EXPECT_EQ(view.sent[1].back(), "MTSWAP =ON");
        EXPECT_EQ(view.pcPortOffered, cables == modal_result::kYes ? 1 : 0);
    }
}

TEST(PortSwap, UnchangedStateSendsNothing) {
    DialogRig rig({"vorrin", "", {"hardware=-1"}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kPortSwap).WaitUntilEnabled(kIdOk).Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kPortSwap), modal_result::kCancel);
    EXPECT_EQ(rig.Written(), (Lines{"MTSWAP\\r"}));
}

}  // namespace
}  // namespace vadoreru
