// Choosing the channel: by frequency and symbol rate, and by service name, for each family,
// against the simulated receivers; and the rules the service lists are read by.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/codes.h"
#include "commands/wire_text.h"
#include "dialogs/common/channel_texts.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/answering_view.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

using testing::AnsweringView;
using testing::DialogRig;
using testing::Replies;
using Lines = std::vector<std::string>;

// The written lines without their checksums and line ends, for comparing sentences.
Lines Sentences(const Lines& written) {
    // Erasing from the star takes the line end with it. Sentences without a checksum still end in
    // the two visible characters \r, which the second test removes: "UP=IOR\r" becomes "UP=IOR".
    Lines out;
    for (std::string line : written) {
        const std::size_t star = line.find('*');
        if (star != std::string::npos) line.erase(star);
        if (line.ends_with("\\r")) line.erase(line.size() - 2);
        out.push_back(line);
    }
    return out;
}

// A line has to match as a whole; part of a sentence does not count.
bool Contains(const Lines& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

std::vector<std::string> ListLines(const DialogModel& d, int id) {
    std::vector<std::string> lines;
    for (int i = 0; i < d.GetCount(id); ++i)
        lines.push_back(d.GetItemText(id, i));
    return lines;
}

// One receiver family's expectations: what the dialog shows on opening, what the user picks, and
// what must go out. The rate is given both as text and as a button id, and the two must name the
// same rate, because the click uses the id and the read-back check uses the text.
struct FrequencyCase {
    const char* family;
    std::string shownFrequency;
    int shownRate;  // button index
    bool offers609;
    std::string rateToChoose;  // button text
    int rateButton;
    Lines sent;  // the set, without checksums
};

// Each family runs the dialog twice on one rig. The first run tunes the simulated receiver and the
// second must show what was typed, so a set that was sent but not taken up fails here.
TEST(FrequencyAndSymbolRate, EachFamilyReadsItsCarrierAndTunesToTheTypedOneWhichReadsBack) {
    // The same typed 1539885000 leaves in each family's own form. A Vorrin takes it in hertz
    // beside a separate rate command, and a Zemba takes 1539.8850 and the rate in one sentence. An
    // Ostrel has it stored as channel entry 16 and is then switched to channel 16, so it needs two
    // sentences.
    const FrequencyCase cases[] = {
        {"vorrin",
         "1545065000",
         2,
         true,
         "1219",
         ctl::kSymbolRate1219,
         {"FR=1539885000", "SR=1219"}},
        // The Ostrel's rate field counts from -1: 1 is 2438, and 2438 goes back as 1.
        {"ostrel-mkiv",
         "1542000000",
         2,
         false,
         "2438",
         ctl::kSymbolRate2438,
         {"$PRPS,DDC,16,USER    ,P,1539885000,1", "$PRPS,DDD,M,16"}},
        {"ostrel-mkv",
         "1542000000",
         2,
         false,
         "4876",
         ctl::kSymbolRate4876,
         {"$PRPS,DDC,16,USER    ,P,1539885000,2", "$PRPS,DDD,M,16"}},
        {"zemba",
         "1545065000",
         2,
         true,
         "609",
         ctl::kSymbolRate609,
         {"$PSLIS,LBR,TNS,1539.8850,609"}},
    };
    for (const FrequencyCase& c : cases) {
        SCOPED_TRACE(c.family);
        DialogRig rig({c.family, "", {}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kFrequencyAndSymbolRate)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) {
                EXPECT_EQ(d.GetText(ctl::kFrequencyEdit), c.shownFrequency);
                EXPECT_EQ(d.GetRadioIndex(ctl::kSymbolRate609), c.shownRate);
                EXPECT_EQ(d.IsEnabled(ctl::kSymbolRate609), c.offers609);
            })
            .Type(ctl::kFrequencyEdit, "1539885000")
            .Click(c.rateButton)
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kChannelByFrequency), modal_result::kOk);
        const Lines sent = Sentences(rig.Written());
        // Looked up one by one because the written lines also hold the dialog's own queries. This
        // does not check the order of the sentences.
        for (const std::string& line : c.sent)
            EXPECT_TRUE(Contains(sent, line))
                << line << " not in " << ::testing::PrintToString(sent);
        // The status window reads the identity and the channel again.
        EXPECT_EQ(rig.Engine().PollPhase(), 0);

        rig.user.InDialog(dlg::kFrequencyAndSymbolRate)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) {
                EXPECT_EQ(d.GetText(ctl::kFrequencyEdit), "1539885000");
                // The button index is counted from the 609 button, also where that button is
                // disabled, so the families share one numbering.
                EXPECT_EQ(d.GetRadioIndex(ctl::kSymbolRate609), *SymbolRateIndex(c.rateToChoose));
            })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kChannelByFrequency), modal_result::kCancel);
    }
}

// The macro view needs no receiver, so the rig is never identified and the script need not wait
// for OK to be enabled. 999999999 is refused and the dialog stays open with the focus on the
// frequency; 2000000000 is then accepted.
TEST(FrequencyAndSymbolRate, AFrequencyOutsideTheBandOrNoRateIsRefusedBeforeAnythingIsSent) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kFrequencyAndSymbolRate)
        .Type(ctl::kFrequencyEdit, "999999999")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    rig.user.InDialog(dlg::kFrequencyAndSymbolRate)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kFrequencyEdit); })
        .Type(ctl::kFrequencyEdit, "2000000000")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kChannelByFrequency, macro.get()), modal_result::kOk);
    // A single recorded group shows that the refused press recorded nothing. Its rate of 2438 is
    // the default, as no rate button was clicked.
    ASSERT_EQ(macro->Recorded().size(), 1U);
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), (Lines{"FR =2000000000", "SR =2438"}));
}

// A macro records the commands of the family it is recorded for, from the defaults.
TEST(FrequencyAndSymbolRate, AMacroRecordsItsFamilysCommands) {
    struct Case {
        int family;
        Lines recorded;
    };
    // Describe puts a space between mnemonic and payload, so "$PRPS,DDC, 16" here is
    // "$PRPS,DDC,16" on the wire. The Ostrel's last field of 1 is again the rate 2438.
    const Case cases[] = {
        {family::kVorrin, {"FR =1542000000", "SR =2438"}},
        {family::kOstrelMkV, {"$PRPS,DDC, 16,USER    ,P,1542000000,1", "$PRPS,DDD, M,16"}},
        {family::kZemba, {"$PSLIS,LBR,TNS, 1542.0000,2438"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        DialogRig rig({"vorrin", "", {}, {}});
        // The rig is a Vorrin in each case; the family given to the recording view is what selects
        // the commands.
        auto macro = rig.MacroView(c.family);
        rig.user.InDialog(dlg::kFrequencyAndSymbolRate).Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kChannelByFrequency, macro.get()), modal_result::kOk);
        EXPECT_TRUE(rig.Written().empty());
        ASSERT_EQ(macro->Recorded().size(), 1U);
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), c.recorded);
    }
}

TEST(FrequencyAndSymbolRate, AnUnreadableOrWrongChannelAnswerShowsTheErrorAndCancels) {
    struct Case {
        int family;
        int code;
        std::string reply;
    };
    // The replies fail in different ways: text in place of a number, an entry numbered 15 where 16
    // is expected, an empty frequency field, and a word where the Zemba's frequency belongs.
    const Case cases[] = {
        {family::kVorrin, vorrin::kFrequency, "unknown"},
        {family::kOstrelMkIV, ostrel::kChannelEntry, "15,USER    ,P,1542000000,1"},
        {family::kOstrelMkIV, ostrel::kChannelEntry, "16,USER    ,P,,1"},
        {family::kZemba, zemba::kTuning, "fast,2438"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        DialogRig rig({"vorrin", "", {}, {}});
        // The family is set by hand because nothing is identified here: the answering view replies
        // in place of the simulated receiver, so one rig can stand for any family.
        rig.doc->familyCode = c.family;
        AnsweringView view(rig.loop, Replies({{c.code, c.reply}}), rig.doc.get());
        // The script has no dialog step. The dialog must end by itself once the box is answered,
        // and Run fails if the box never appears.
        rig.user.AnswerMessageBox(str::kCouldNotGetSetFrequency, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kChannelByFrequency, &view), modal_result::kCancel);
    }
}

// ---- Service selection ----

TEST(ServiceSelection, AVorrinListsItsServicesTableAndSelectsTheUplinkInUse) {
    // The query differs by firmware while the set does not: both cases finish with "UP=IOR", the
    // name in row 2 of the list, counted from 0.
    struct Case {
        const char* preset;
        Lines query;
    };
    const Case cases[] = {
        {"", {"UP", "MTSERVICE"}},
        // Firmware 02.05.04 and older read the table in maintenance mode.
        {"old", {"UP", "PW=0", "MAINT=ON", "MTSERVICE", "MAINT=OFF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        DialogRig rig({"vorrin", c.preset, {}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kServiceSelection)
            .WaitUntilEnabled(kIdOk)
            .Inspect([](const DialogModel& d) {
                EXPECT_EQ(ListLines(d, ctl::kServiceList),
                          (Lines{"AORE", "AORW", "IOR", "POR", "EMEA", "USER"}));
                EXPECT_EQ(d.GetCurSel(ctl::kServiceList), 0);
            })
            .Select(ctl::kServiceList, 2)
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kChannelByServiceName), modal_result::kOk);
        Lines expected = c.query;
        expected.push_back("UP=IOR");
        Lines sent = Sentences(rig.Written());
        // Cuts off what was written after the set, so the rest must match from the first line on.
        // With fewer lines than expected the size stays as it is and the comparison fails.
        sent.resize(std::min(sent.size(), expected.size()));
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(rig.Engine().PollPhase(), 0);
    }
}

TEST(ServiceSelection, AServicesTableIsReadByItsLinesAndRefusedWhenCutOff) {
    struct Case {
        std::string table;
        Lines listed;  // empty: the error path
    };
    const Case cases[] = {
        {"ID Frequency\r01 1545065000 2438 0.0 -0.27 AORE (East)\r"
         "02 1539885000 1219 0 0 Pellord West (B)\r03 1 2 3\r04 1545150000 2438 0 0 IOR  (x) (y)\r",
         {"AORE", "Pellord West (B)", "IOR  (x)"}},
        {"01 1545065000 2438 0.0 -0.27 AORE (East)\r02 1539885000 1219 0 0 AORW", {}},
        {"32 1545065000 2438 0.0 -0.27 AORE\r", {}},
        {"00 1545065000 2438 0.0 -0.27 AORE\r", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        DialogRig rig({"vorrin", "", {}, {}});
        rig.doc->familyCode = family::kVorrin;
        // Needed because nothing is identified here; the version is one that reads the table
        // without maintenance mode.
        rig.doc->firmwareVersion = "02.13.03";
        // The uplink answer "pellord" is just the first word of the listed "Pellord West (B)", and
        // it must still preselect that row, index 1.
        AnsweringView view(
            rig.loop,
            Replies({{vorrin::kUplink, "pellord"}, {vorrin::kUplinkServiceTable, c.table}}),
            rig.doc.get());
        if (c.listed.empty()) {
            rig.user.AnswerMessageBox(str::kCouldNotGetSetService, modal_result::kOk);
        } else {
            rig.user.InDialog(dlg::kServiceSelection)
                .WaitUntilEnabled(kIdOk)
                .Inspect([&](const DialogModel& d) {
                    EXPECT_EQ(ListLines(d, ctl::kServiceList), c.listed);
                    EXPECT_EQ(d.GetCurSel(ctl::kServiceList), 1);  // case ignored
                })
                .Press(kIdCancel);
        }
        EXPECT_EQ(rig.Run(cmd::kChannelByServiceName, &view), modal_result::kCancel);
    }
}

// The dialog runs twice against one document. The first run has to ask for the channels and the
// second must list the same rows without asking again, which shows that the answers are kept.
TEST(ServiceSelection, AnEmptyDiscoveredTableIsFilledByAskingEveryChannelOnce) {
    struct Case {
        const char* family;
        int lastChannel;
        const char* current;
    };
    const Case cases[] = {
        {"ostrel-mkiv", 15, "$PRPS,QRY,DDD"},
        {"ostrel-mkv", 32, "$PRPS,QRY,DDD"},
        {"zemba", 32, "$PSLIQ,LBR,TNS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        DialogRig rig({c.family, "", {}, {}});
        rig.Identify();
        // Both fields are cleared together, so that the dialog finds no discovered services,
        // whatever the status passes of Identify have filled in.
        rig.doc->status.services = {};
        rig.doc->status.highestService = 0;
        const bool ostrel = std::string_view(c.family).starts_with("ostrel");
        for (int round = 0; round < 2; ++round) {
            // A Zemba is not asked for its user channel 16.
            Lines listed{"01  AORE", "02  AORW", "03  IOR", "04  POR", "05  EMEA"};
            if (ostrel) listed.push_back("16  USER");
            rig.user.InDialog(dlg::kServiceSelection)
                .WaitUntilEnabled(kIdOk)
                .Inspect([&](const DialogModel& d) {
                    EXPECT_EQ(ListLines(d, ctl::kServiceList), listed);
                })
                .Press(kIdCancel);
            EXPECT_EQ(rig.Run(cmd::kChannelByServiceName), modal_result::kCancel);
            Lines expected;
            const std::string entry = ostrel ? "$PRPS,QRY,DDC," : "$PSLIQ,LBR,DDC,";
            // The numbers go out in two digits, in rising order, leaving out 16. The Mk IV stops
            // at 15, which makes 15 questions; the other two go on to 32, which makes 31.
            if (round == 0) {
                for (int n = 1; n <= c.lastChannel; ++n) {
                    if (n != 16) expected.push_back(entry + FormatC("%02d", n));
                }
            }
            // An Ostrel is asked for entry 16 in both rounds, after the others. The second round
            // therefore expects two lines from an Ostrel, entry 16 and the current channel, and
            // one from a Zemba.
            if (ostrel) expected.push_back(entry + "16");
            expected.push_back(c.current);
            Lines sent = Sentences(rig.Written());
            // Lines written after the expected ones are dropped. In the second round the
            // comparison still catches a repeated search, because its first question would stand
            // where entry 16 or the current channel belongs.
            sent.resize(std::min(sent.size(), expected.size()));
            EXPECT_EQ(sent, expected) << round;
        }
    }
}

// Row 2 is the third service. An Ostrel is sent its channel number, 03, while a Zemba is sent that
// service's frequency, rate and two further fields, so its rows must carry more than a name.
TEST(ServiceSelection, OstrelAndZembaTuneToTheChosenChannel) {
    struct Case {
        const char* family;
        int preselected;
        std::string sent;
    };
    const Case cases[] = {
        {"ostrel-mkiv", 0, "$PRPS,DDD,M,03"},
        {"ostrel-mkv", 0, "$PRPS,DDD,M,03"},
        {"zemba", 0, "$PSLIS,LBR,TNS,1545.1500,2438.0,0B1D,0F0F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        DialogRig rig({c.family, "", {}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kServiceSelection)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) {
                EXPECT_EQ(d.GetCurSel(ctl::kServiceList), c.preselected);
            })
            .Select(ctl::kServiceList, 2)
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kChannelByServiceName), modal_result::kOk);
        // The set has to be the last line written when the dialog ends. A query sent after it
        // within the same run would fail the test.
        EXPECT_EQ(Sentences(rig.Written()).back(), c.sent);
        EXPECT_EQ(rig.Engine().PollPhase(), 0);
    }
}

// The 13 rows are a built-in choice, unlike the discovered list of newer software, and carry no
// channel number before the name. Choosing row 1 sends that beam's own values, 1539.8850 and
// 1219.0.
TEST(ServiceSelection, OldZembaSoftwareOffersTheBeamTable) {
    DialogRig rig({"zemba", "old", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kServiceSelection)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetCount(ctl::kServiceList), 13);
            EXPECT_EQ(d.GetItemText(ctl::kServiceList, 0), "AORE");
            EXPECT_EQ(d.GetCurSel(ctl::kServiceList), 0);  // the tuned beam
        })
        .Select(ctl::kServiceList, 1)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kChannelByServiceName), modal_result::kOk);
    EXPECT_EQ(Sentences(rig.Written()).back(), "$PSLIS,LBR,TNS,1539.8850,1219.0,0A2C,3C3C");
}

// A Zemba is tuned by the beam's parameters: an entry without a beam is refused rather than
// sending nothing and reporting success.
TEST(ServiceSelection, AMacroRecordsTheChosenServiceAndAZembaRefusesOneWithoutABeam) {
    // No receiver is identified: both recording views offer their services without asking one, so
    // OK is enabled at once.
    DialogRig rig({"vorrin", "", {}, {}});
    {
        // The inner scope ends this recording view before the Zemba one is created on the same
        // event loop.
        auto macro = rig.MacroView();
        rig.user.InDialog(dlg::kServiceSelection)
            .Inspect([](const DialogModel& d) {
                EXPECT_TRUE(d.IsEnabled(kIdOk));
                EXPECT_EQ(d.GetCount(ctl::kServiceList), 18);
            })
            .Press(kIdOk);
        // Nothing is preselected when recording, so the first OK is refused. The dialog stays
        // open, and row 12 is then chosen in it.
        rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
        rig.user.InDialog(dlg::kServiceSelection).Select(ctl::kServiceList, 12).Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kChannelByServiceName, macro.get()), modal_result::kOk);
        ASSERT_EQ(macro->Recorded().size(), 1U);
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]),
                  (Lines{"UP =Pellord Atlantic (Uplink A)"}));
    }
    auto macro = rig.MacroView(family::kZemba);
    // Row 12 is the entry just recorded for the Vorrin, which needs no more than its name. For the
    // Zemba the same row has no beam and is refused, after which row 0 is accepted in the same
    // dialog.
    rig.user.InDialog(dlg::kServiceSelection).Select(ctl::kServiceList, 12).Press(kIdOk);
    rig.user.AnswerMessageBox(str::kCouldNotGetSetService, modal_result::kOk);
    rig.user.InDialog(dlg::kServiceSelection).Select(ctl::kServiceList, 0).Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kChannelByServiceName, macro.get()), modal_result::kOk);
    // One group, from row 0: the refused choice left nothing behind in the macro.
    ASSERT_EQ(macro->Recorded().size(), 1U);
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]),
              (Lines{"$PSLIS,LBR,TNS, 1545.0650,2438.0,0A1B,55AA"}));
}

// ---- The rules of the service lists ----

TEST(ServiceLines, AreReadWhenAllSixItemsAreThere) {
    // An empty number marks a line that must not be read as a service; its rate and name are then
    // not compared.
    struct Case {
        std::string line;
        std::optional<int> number;
        int rate = -1;
        std::string name;
    };
    // Tabs and spaces both separate items, and the name is the rest of the line without its
    // trailing blanks. The rate becomes a button index: 609 is 0, 1219 is 1, 2438 is 2 and 4876 is
    // 3. Five items without a name are not enough, and the bracket in "AORE (East)" is still kept
    // at this stage.
    const Case cases[] = {
        {"01 1545065000 2438 0.0 -0.27 AORE (East)", 1, 2, "AORE (East)"},
        {"7\t1539885000\t609\t0.1\t0.2\tLow rate  ", 7, 0, "Low rate"},
        {"12 1539885000 1219 0 0 x", 12, 1, "x"},
        {"12 1539885000 4876 0 0 x", 12, 3, "x"},
        {"12 1539885000 9600 0 0 x", 12, 2, "x"},  // any other rate reads as 2438
        {"12 1539885000 1219 0 0", std::nullopt, -1, ""},
        {"ID Frequency SymRate Latitude Longitude Description", std::nullopt, -1, ""},
        {"", std::nullopt, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<SatService> s = ReadServiceLine(c.line);
        // Checked before the values are used: after this a service that was read also has an
        // expected number, so both can be dereferenced below.
        ASSERT_EQ(s.has_value(), c.number.has_value());
        if (!s) continue;
        EXPECT_EQ(s->number, *c.number);
        EXPECT_EQ(s->rate, c.rate);
        EXPECT_EQ(s->name, c.name);
    }
    // A name of 80 letters is shortened to the limit and the line is still accepted.
    const std::optional<SatService> longName =
        ReadServiceLine("01 1545065000 2438 0 0 " + std::string(80, 'n'));
    ASSERT_TRUE(longName);
    EXPECT_EQ(longName->name.size(), kServiceNameLength);
}

}  // namespace
}  // namespace vadoreru

namespace vadoreru {
namespace {

// A refused command shows the dialog's own error and cancels, whichever dialog it is.
TEST(ChannelDialogs, ARefusedCommandShowsTheDialogsOwnErrorAndCancels) {
    struct Case {
        int command;
        const char* fault;
        int error;
    };
    // Each fault makes the simulated receiver refuse one command that the dialog needs. The two
    // service dialogs fail on the same command, MTSERVICE, yet must show different errors.
    const Case cases[] = {
        {cmd::kChannelByFrequency, "refuse:SR", str::kCouldNotGetSetFrequency},
        {cmd::kChannelByServiceName, "refuse:MTSERVICE", str::kCouldNotGetSetService},
        {cmd::kEditServicesTable, "refuse:MTSERVICE", str::kCouldNotGetEditServiceTable},
        {cmd::kEditInmarsatServiceTable, "refuse:MTSRVID", str::kCouldNotGetEditServiceIdTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        DialogRig rig({"vorrin", "", {}, {c.fault}});
        // The fault is already in force here, so identifying the receiver and reading its status
        // must succeed in spite of it.
        rig.Identify();
        // The box is the script's one step. Run checks that the script was used up, so a dialog
        // that cancels without showing its error fails as well.
        rig.user.AnswerMessageBox(c.error, modal_result::kOk);
        EXPECT_EQ(rig.Run(c.command), modal_result::kCancel);
    }
}

}  // namespace
}  // namespace vadoreru
