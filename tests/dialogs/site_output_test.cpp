// The remote-site output table of each family and the Zemba's Glonass-site table: what they show
// of the receiver's table, what they send, and the 31 boxes against a table of 32.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "commands/codes.h"
#include "dialogs/common/site_output_payloads.h"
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

// Box ids run on from here: table row n, counted from 0, is kBox + n, so the last of the 31 boxes
// is kBox + 30.
constexpr int kBox = ctl::kFirstSiteOutputBox;

// What went on the wire without the sentence's checksum.
std::string Sentence(const std::string& written) {
    // Without a '*' find gives npos and the whole string comes back, so lines that carry no
    // checksum pass through unchanged.
    return written.substr(0, written.find('*'));
}

// ---- The payloads ----

TEST(SitePayloads, ZembaListsEveryUsableSiteWithItsNewState) {
    // Each entry is the site number, whether it can be used, and the state the receiver reported.
    // Site 7 is unusable and must stay out of the payload even when its flag is set.
    const std::vector<SiteEntry> sites{{12, true, 0}, {45, true, 1}, {101, true, 0}, {7, false, 1}};
    // An item is the number padded to three digits followed by the new state: 12 off gives 0120,
    // 45 on gives 0451, 101 off gives 1010.
    EXPECT_EQ(ZembaSitePayload(sites, {false, true, false, true}), "M,0120,0451,1010");
    // The state digit comes from the choice and not from the entry: 45 is stored as 1 but not
    // chosen here, so it goes out as 0450.
    EXPECT_EQ(ZembaSitePayload(sites, {true, false, true, false}), "M,0121,0450,1011");
    EXPECT_EQ(ZembaSitePayload({}, {}), "M");
    // A table holding nothing but unusable sites gives the same bare "M" as an empty one.
    EXPECT_EQ(ZembaSitePayload({{7, false, 0}}, {true}), "M");
}

TEST(SitePayloads, OstrelSendsChangesOrTheWholeSelection) {
    // The stored states matter here, unlike for the Zemba: with the extended status a station is
    // sent just when its chosen state differs from the stored one.
    const std::vector<SiteEntry> sites{{12, true, 1}, {45, true, 0}, {101, true, 1}, {7, false, 0}};
    // In the fourth row "0," comes before the stations. In the fifth, 12 goes from 1 to 0 (m,0120)
    // and 45 from 0 to 1 (m,0451), while 101 stays at 1 and 7 is unusable, so neither gets a
    // command. In the last row the choice equals the stored states and the list is empty.
    const struct {
        OstrelSiteChoice how;
        std::vector<bool> chosen;
        Lines payloads;
    } cases[] = {
        // Without the extended status: the chosen usable stations, "M," for one, "m," for more.
        {{false, false, false}, {false, true, false, true}, {"M,0451"}},
        {{false, false, false}, {true, true, false, false}, {"m,01210451"}},
        {{false, false, false}, {false, false, false, false}, {"M,"}},
        {{true, false, false}, {true, false, true, false}, {"m,0,01211011"}},
        // With it: one command per usable station that changes, four digits on 1.02 … 1.03.
        {{false, true, false}, {false, true, true, true}, {"m,0120", "m,0451"}},
        {{false, true, true}, {false, true, true, true}, {"m,00120", "m,00451"}},
        {{true, true, false}, {true, false, true, false}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OstrelSitePayloads(sites, c.chosen, c.how), c.payloads);
    }
}

// ---- Vorrin ----

TEST(RemoteSites, AVorrinShowsItsMaskAndWritesTheBoxes) {
    // Box n stands for bit n + 1 of the RE mask; bit 0 has no box. The low digit 6 is binary 0110,
    // so bits 1 and 2 are set and bit 3 is clear.
    DialogRig rig({"vorrin", "", {"vorrin-value=RE=fffffff6"}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kRemoteSitesOutput)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.GetCheck(kBox));
            EXPECT_FALSE(d.GetCheck(kBox + 2));  // bit 3
            EXPECT_TRUE(d.GetCheck(kBox + 30));
            EXPECT_TRUE(d.IsEnabled(kBox + 2));  // every box is usable
        })
        .Click(kBox)
        .Click(kBox + 30)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput), modal_result::kOk);
    // The dialog reads the mask once and OK writes it once. The two clicks clear bits 1 and 31,
    // which turns fffffff6 into 7ffffff4.
    EXPECT_EQ(rig.Written(), (Lines{"RE\\r", "RE=7ffffff4\\r"}));

    // "All On" checks every box, "All Off" none; neither sends anything.
    rig.user.InDialog(dlg::kRemoteSitesOutput)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_FALSE(d.GetCheck(kBox + 30)); })
        .Press(ctl::kSiteOutputAllOn)
        .Inspect([](const DialogModel& d) { EXPECT_TRUE(d.GetCheck(kBox + 30)); })
        .Press(ctl::kSiteOutputAllOff)
        .Inspect([](const DialogModel& d) { EXPECT_FALSE(d.GetCheck(kBox)); })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput), modal_result::kOk);
    // The list holds this second run alone: one read on opening and one write on OK, with no line
    // for either button.
    EXPECT_EQ(rig.Written(), (Lines{"RE\\r", "RE=0\\r"}));
}

TEST(RemoteSites, AnUnreadableMaskOrARefusalEndsWithTheMessage) {
    {
        DialogRig rig({"vorrin", "", {}, {}});
        // This rig is never identified, so the family is set by hand; the command is shared by
        // several families and needs it to choose the Vorrin's mask.
        rig.doc->familyCode = family::kVorrin;
        AnsweringView view(rig.loop, Replies({{vorrin::kRemoteSitesEnabled, "none"}}),
                           rig.doc.get());
        // No dialog step is scripted, just the message box: a mask that cannot be parsed ends the
        // command before the user has anything to press.
        rig.user.AnswerMessageBox(str::kCouldNotGetSetRemoteSites, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput, &view), modal_result::kCancel);
    }
    // "#2" aims the refusal at the second RE command. The first, the read, still succeeds, which
    // is why OK becomes enabled and the failure falls on the write.
    DialogRig rig({"vorrin", "", {}, {"refuse:RE#2"}});
    rig.Identify();
    rig.user.InDialog(dlg::kRemoteSitesOutput).WaitUntilEnabled(kIdOk).Press(kIdOk);
    rig.user.AnswerMessageBox(str::kCouldNotGetSetRemoteSites, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput), modal_result::kCancel);
}

TEST(RemoteSites, RecordingRecordsTheDefaultMask) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    // There is no wait for OK here: while recording nothing is read from a receiver, so the dialog
    // is usable at once.
    rig.user.InDialog(dlg::kRemoteSitesOutput)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.IsEnabled(kIdOk));
            EXPECT_TRUE(d.GetCheck(kBox + 30));
        })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput, macro.get()), modal_result::kOk);
    ASSERT_EQ(macro->Recorded().size(), 1U);
    // All 31 boxes start checked, giving bits 1 to 31; bit 0, which has no box, stays clear, hence
    // fffffffe.
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), Lines{"RE =fffffffe"});
}

// ---- Zemba ----

TEST(RemoteSites, AZembaShowsItsSitesAndSendsEachUsableOnesState) {
    // In this setting "+" marks a site that is on and "-" one that cannot be used; 12 and 101 are
    // usable and off.
    DialogRig rig({"zemba", "", {"remote-sites=12,45+,101,7-"}, {}});
    rig.Identify();
    ASSERT_EQ(rig.doc->remoteSiteCount, 4);
    rig.user.InDialog(dlg::kRemoteSitesOutput)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // Numbers are padded with blanks to three characters, so 12 shows with a leading
            // blank.
            EXPECT_EQ(d.GetText(kBox), " 12");
            EXPECT_EQ(d.GetText(kBox + 2), "101");
            EXPECT_FALSE(d.GetCheck(kBox));
            EXPECT_TRUE(d.GetCheck(kBox + 1));
            EXPECT_FALSE(d.IsEnabled(kBox + 3));  // 7 cannot be put out
            // An unusable site keeps its box, visible but disabled, so that later rows stay in
            // line with the table; rows past the last site are hidden.
            EXPECT_TRUE(d.State(kBox + 3).visible);
            EXPECT_FALSE(d.State(kBox + 4).visible);
        })
        .Click(kBox)
        .Click(kBox + 1)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput), modal_result::kOk);
    const Lines written = rig.Written();
    ASSERT_FALSE(written.empty());
    // 12 was switched on and 45 off, 101 is sent although it did not change, and 7 is left out.
    EXPECT_EQ(Sentence(written[0]), "$PSLIS,LBR,SITES,M,0121,0450,1010");
    // The table is read again by the status passes.
    EXPECT_EQ(rig.doc->remoteSiteCount, 0);
    // The sent states are not copied into the document: its count was zeroed, and the new states
    // appear once the receiver has been asked again.
    rig.RunUntil([&] { return rig.doc->remoteSiteCount == 4; });
    EXPECT_EQ(rig.doc->status.remoteSites[0].extra, 1);
    EXPECT_EQ(rig.doc->status.remoteSites[1].extra, 0);
}

// A 32nd site has no box; it keeps the state it has instead of being deselected.
TEST(RemoteSites, AThirtySecondSiteKeepsItsState) {
    std::string sites = "remote-sites=";
    // Builds "101,102,…,132+": the last site gets "+" instead of a comma, so the one without a box
    // is on and losing its state would show.
    for (int n = 1; n <= 32; ++n)
        sites += std::to_string(100 + n) + (n == 32 ? "+" : ",");
    DialogRig rig({"zemba", "", {sites}, {}});
    rig.Identify();
    ASSERT_EQ(rig.doc->remoteSiteCount, 32);
    rig.user.InDialog(dlg::kRemoteSitesOutput)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(kBox + 30), "131"); })
        .Click(kBox + 30)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput), modal_result::kOk);
    const Lines written = rig.Written();
    ASSERT_FALSE(written.empty());
    const std::string sent = Sentence(written[0]);
    // 131 is on because its box, the last one, was clicked; 132 stays on from the table. Treating
    // the missing box as unchecked would give 1320.
    EXPECT_NE(sent.find(",1311,1321"), std::string::npos) << sent;
    EXPECT_NE(sent.find("M,1010,"), std::string::npos) << sent;
}

// The Glonass table: its own sentence, "M" alone for an empty table, and the set does not end
// until it is answered (OK and Cancel locked meanwhile).
TEST(GlonassSites, AZembaSendsItsGlonassSentence) {
    {
        // Answers take a while, so the set is seen in flight.
        DialogRig rig({"zemba", "", {"glonass-sites=105+,107"}, {}}, {50, false});
        rig.Identify();
        // The Glonass table may still be unread after Identify, so the status passes run until
        // both sites are in before the dialog opens.
        rig.RunUntil([&] { return rig.doc->glonassSiteCount == 2; });
        rig.user.InDialog(dlg::kRemoteSitesOutput)
            .WaitUntilEnabled(kIdOk)
            .Inspect([](const DialogModel& d) {
                // Both tables use the same dialog resource; the command decides which one is
                // shown, and the group title tells them apart.
                EXPECT_EQ(d.GetText(ctl::kSiteOutputGroup), "Glonass Sites Output Table:");
                EXPECT_EQ(d.GetText(kBox + 1), "107");
            })
            .Click(kBox + 1)
            .Press(kIdOk)
            .Inspect([](const DialogModel& d) {
                // This step can run after OK was pressed because the dialog stays open until the
                // receiver answers.
                EXPECT_FALSE(d.IsEnabled(kIdOk));
                EXPECT_FALSE(d.IsEnabled(kIdCancel));
            });
        EXPECT_EQ(rig.Run(cmd::kGlonassSitesManual), modal_result::kOk);
        // 105 was on already and is sent again with its state; 107 was switched on by the click.
        EXPECT_EQ(Sentence(rig.Written().at(0)), "$PSLIS,LBR,GLONASS,M,1051,1071");
        EXPECT_EQ(rig.doc->glonassSiteCount, 0);
    }
    DialogRig rig({"zemba", "", {}, {}});
    rig.Identify();
    // The list and its count are emptied together, so that the dialog finds a consistent table
    // with no sites.
    rig.doc->status.glonassSites.clear();
    rig.doc->glonassSiteCount = 0;
    rig.user.InDialog(dlg::kRemoteSitesOutput).WaitUntilEnabled(kIdOk).Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kGlonassSitesManual), modal_result::kOk);
    EXPECT_EQ(Sentence(rig.Written().at(0)), "$PSLIS,LBR,GLONASS,M");
}

// ---- Ostrel ----

TEST(RemoteSites, AnOstrelShowsItsStationsAndSendsTheChanges) {
    DialogRig rig({"ostrel-mkiv", "", {"remote-sites=12+,45,101+"}, {}});
    rig.Identify();
    rig.RunUntil([&] { return rig.doc->remoteSiteCount == 3; });
    // The expected commands depend on this: without the extended status the chosen stations would
    // go out in one payload instead of one command for each change.
    ASSERT_TRUE(rig.doc->status.extendedStatus);
    rig.user.InDialog(dlg::kRemoteSitesOutput)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.GetCheck(kBox));
            EXPECT_FALSE(d.GetCheck(kBox + 1));
            EXPECT_TRUE(d.GetCheck(kBox + 2));
            EXPECT_FALSE(d.State(ctl::kSiteOutputAllOn).visible);
        })
        .Click(kBox)
        .Click(kBox + 1)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput), modal_result::kOk);
    // The whole output is compared, not just its first line, which also proves that the unchanged
    // station 101 causes no command.
    Lines sent;
    for (const std::string& line : rig.Written())
        sent.push_back(Sentence(line));
    // Firmware 1.03 numbers its stations with four digits.
    EXPECT_EQ(sent, (Lines{"$PRPS,DDR,m,00120", "$PRPS,DDR,m,00451"}));
}

// With the extended status and nothing changed, the group has no command and still ends the
// dialog.
TEST(RemoteSites, AnOstrelWithNothingChangedEndsWithOk) {
    DialogRig rig({"ostrel-mkiv", "", {}, {}});
    rig.Identify();
    rig.RunUntil([&] { return rig.doc->remoteSiteCount == 3; });
    rig.user.InDialog(dlg::kRemoteSitesOutput).WaitUntilEnabled(kIdOk).Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesOutput), modal_result::kOk);
    // OK must not wait for an answer here, since no command goes out that could bring one.
    EXPECT_TRUE(rig.Written().empty());
}

// ---- The Vorrin's Glonass sites ----

constexpr int kGlonassBox = ctl::kFirstGlonassSiteBox;

TEST(VorrinGlonassSites, ShowsTheReceiversSitesAndWritesTheMask) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kGlonassSites)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // Numbers are padded to four characters in this dialog, one more than in the
            // remote-site table.
            EXPECT_EQ(d.GetText(kGlonassBox), " 105");
            EXPECT_TRUE(d.GetCheck(kGlonassBox));
            EXPECT_EQ(d.GetText(kGlonassBox + 1), " 107");
            EXPECT_FALSE(d.GetCheck(kGlonassBox + 1));
            EXPECT_FALSE(d.IsEnabled(kGlonassBox + 2));  // deleted
            EXPECT_TRUE(d.IsEnabled(ctl::kGlonassSitesClosest));
        })
        .Click(kGlonassBox + 1)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kGlonassSitesOutputTable), modal_result::kOk);
    // Here box n is bit n, with no shift as in the RE mask: boxes 0 and 1 checked give 0x00000003.
    EXPECT_EQ(rig.Written(), (Lines{"GLSITES\\r", "GLSITES=0x00000003\\r"}));

    rig.user.InDialog(dlg::kGlonassSites)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_TRUE(d.GetCheck(kGlonassBox + 1)); })
        .Press(ctl::kGlonassSitesAllOff);
    // No OK is pressed: this button sends its own command and closes the dialog, unlike the
    // remote-site "All Off", which just clears the boxes.
    EXPECT_EQ(rig.Run(cmd::kGlonassSitesOutputTable), modal_result::kOk);
    EXPECT_EQ(rig.Written(), (Lines{"GLSITES\\r", "GLSITES=ALLOFF\\r"}));
}

// Deleted lines leave their box disabled; bits of indices no line names keep their value.
TEST(VorrinGlonassSites, ReadsEachLineAndRefusesDamagedOnes) {
    {
        DialogRig rig({"vorrin", "", {}, {}});
        // Each line gives an index, a site number and a state, ended by a CR. The index picks the
        // box, so the first line lands on box 3; the two numbers after ON do not disturb the
        // parsing.
        AnsweringView view(rig.loop,
                           Replies({{vorrin::kGlonassSites,
                                     " 3 105 ON 55.8 37.6\r 4 106 <deleted>\r 5 107 OFF\r"}}));
        rig.user.InDialog(dlg::kGlonassSites)
            .WaitUntilEnabled(kIdOk)
            .Inspect([](const DialogModel& d) {
                EXPECT_TRUE(d.IsEnabled(kGlonassBox + 3));
                EXPECT_TRUE(d.GetCheck(kGlonassBox + 3));
                EXPECT_EQ(d.GetText(kGlonassBox + 3), " 105");
                EXPECT_FALSE(d.IsEnabled(kGlonassBox + 4));
                EXPECT_TRUE(d.IsEnabled(kGlonassBox + 5));
                EXPECT_FALSE(d.GetCheck(kGlonassBox + 5));
                // An index that no line names is disabled just like a deleted one.
                EXPECT_FALSE(d.IsEnabled(kGlonassBox));
            })
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kGlonassSitesOutputTable, &view), modal_result::kOk);
        ASSERT_EQ(view.answered.size(), 2U);
        // Index 3 is on, 4 is deleted and 5 is off, so bit 3 alone is set: 0x00000008.
        EXPECT_EQ(testing::Describe(*view.answered[1]), Lines{"GLSITES =0x00000008"});
    }
    // In order: an index past 31, a last line without its CR, a negative site number, an unknown
    // state, no state at all, and a heading with no site lines. One bad line is enough to refuse
    // the reply.
    for (const char* reply : {" 32 105 ON\r", " 1 105 ON", " 1 -5 ON\r", " 1 105 MAYBE\r",
                              " 1 105\r", "Index Site State\r"}) {
        SCOPED_TRACE(reply);
        DialogRig rig({"vorrin", "", {}, {}});
        AnsweringView view(rig.loop, Replies({{vorrin::kGlonassSites, reply}}));
        rig.user.AnswerMessageBox(str::kCouldNotGetSetGlonassSites, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kGlonassSitesOutputTable, &view), modal_result::kCancel);
    }
}

TEST(VorrinGlonassSites, RecordingEnablesEveryBoxAndRecordsTheMask) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kGlonassSites)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.IsEnabled(kIdOk));
            // With no receiver to tell which sites exist, all 32 indices can be chosen, up to the
            // highest bit.
            EXPECT_TRUE(d.IsEnabled(kGlonassBox + 31));
            EXPECT_TRUE(d.IsEnabled(ctl::kGlonassSitesClosest));
        })
        .Click(kGlonassBox + 1)
        .Click(kGlonassBox + 31)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kGlonassSitesOutputTable, macro.get()), modal_result::kOk);
    ASSERT_EQ(macro->Recorded().size(), 1U);
    // The boxes start unchecked, unlike the recorded remote-site mask, so the two clicks alone set
    // bits 1 and 31: 0x80000002.
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), Lines{"GLSITES =0x80000002"});
}

// ---- Automatic site output ----

// The view posts the family's sentence; the table is read again afterwards.
TEST(AutomaticSites, EachFamilyGetsItsSentence) {
    const struct {
        const char* family;
        int command;
        const char* sent;
    } cases[] = {
        {"ostrel-mkiv", cmd::kRemoteSitesAuto, "$PRPS,DDR,a"},
        {"ostrel-mkv", cmd::kRemoteSitesAuto, "$PRPS,DDR,a,0"},
        {"zemba", cmd::kRemoteSitesAuto, "$PSLIS,LBR,SITES,A"},
        {"zemba", cmd::kGlonassSitesAuto, "$PSLIS,LBR,GLONASS,A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        DialogRig rig({c.family, "", {}, {}});
        rig.Identify();
        // This must stay a reference: the count is zeroed by the command and filled again later,
        // and a copy would show neither.
        const int& count = c.command == cmd::kGlonassSitesAuto ? rig.doc->glonassSiteCount
                                                               : rig.doc->remoteSiteCount;
        EXPECT_EQ(rig.Run(c.command), modal_result::kOk);
        // The count is already zero when Run returns, before the test waits for the sentence on
        // the wire. Without that, the later wait for a count above zero could end on the old
        // table.
        EXPECT_EQ(count, 0);
        rig.RunUntil([&] {
            for (const std::string& line : rig.Written()) {
                if (Sentence(line) == c.sent) return true;
            }
            return false;
        });
        Lines sent;
        for (const std::string& line : rig.Written())
            sent.push_back(Sentence(line));
        // The sentence is searched for rather than expected first, since lines from the status
        // passes can be among those written.
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.sent), sent.end());
        // Read again by the status passes.
        rig.RunUntil([&] { return count > 0; });
        EXPECT_GT(count, 0);
    }
}

TEST(AutomaticSites, AVorrinMacroRecordsAnEmptyGroup) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    EXPECT_EQ(rig.Run(cmd::kRemoteSitesAuto, macro.get()), modal_result::kOk);
    // The group reaches the macro after Run has returned, hence the wait; it gives up after 1000
    // ms, and the size check below then fails.
    rig.RunUntil([&] { return !macro->Recorded().empty(); }, 1000);
    ASSERT_EQ(macro->Recorded().size(), 1U);
    // One group is recorded, but it holds no commands, so its description has no lines.
    EXPECT_TRUE(testing::Describe(*macro->Recorded()[0]).empty());
}

}  // namespace
}  // namespace vadoreru
