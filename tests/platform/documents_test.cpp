// Scenario tests of documents, templates, frames and the file commands, on virtual time with a
// scripted user answering the questions.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/core/child_frame.h"
#include "platform/core/doc_manager.h"
#include "platform/core/doc_template.h"
#include "platform/core/document.h"
#include "platform/core/event_loop.h"
#include "platform/core/file_chooser.h"
#include "platform/core/menu_bar.h"
#include "platform/core/recent_files.h"
#include "platform/core/settings_store.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru {
namespace {

constexpr int kMacroTemplate = 3;
constexpr int kReceiverTemplate = 4;
constexpr const char* kMagic = "MACRO:";

// A document whose file is a line of text starting with "MACRO:"; anything else does not open.
class TextDocument final : public Document {
  public:
    // The text after the magic word, which is taken off on opening and put back on saving. Writing
    // to this field does not mark the document as modified; tests call SetModified() themselves.
    std::string contents;
    // Counts the saves that got as far as writing. One stopped by failSaveWith is not counted, but
    // one whose write fails is.
    int saves = 0;
    std::optional<std::string> failSaveWith;  // the next save fails with this reason

    DocumentResult OnOpenDocument(const std::string& path) override {
        // Clears first, so an open that fails leaves the document empty and not with its earlier
        // contents.
        DeleteContents();
        std::string bytes;
        if (auto error = ReadWholeFile(path, bytes)) return DocumentResult::Failure(*error);
        // rfind with position 0 can match only at the very start, so this is a test for a prefix.
        // "garbage" gives npos, and so would a text with the word further in.
        if (bytes.rfind(kMagic, 0) != 0) return DocumentResult::Failure("Not a macro file.");
        // "MACRO:abc" becomes "abc": the magic word is 6 characters long.
        contents = bytes.substr(std::string(kMagic).size());
        return DocumentResult::Success();
    }
    DocumentResult OnSaveDocument(const std::string& path) override {
        // The exchange empties the optional as it takes the reason out, so exactly one save fails
        // and the next one goes through. It returns before any write, which leaves the file on
        // disk as it was.
        if (failSaveWith) return DocumentResult::Failure(*std::exchange(failSaveWith, {}));
        ++saves;
        const std::string bytes = kMagic + contents;
        // The bytes are handed over as a pointer and a length into the local string, which stays
        // alive until the call returns.
        if (auto error = WriteFileAtomically(
                path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) {
            return DocumentResult::Failure(*error);
        }
        return DocumentResult::Success();
    }
    void DeleteContents() override { contents.clear(); }
};

// Keeps a copy of every message box and file chooser as it opens, for the test to read afterwards.
class ShownModals final : public ModalPresenter {
  public:
    std::vector<MessageBoxRequest> boxes;
    std::vector<FileChooserRequest> choosers;

    // It only records and gives no answer itself. Requests are copied because the tests read them
    // after the box or chooser has closed.
    void Present(ModalEntry& entry) override {
        if (entry.kind == ModalEntry::Kind::kMessageBox && entry.box) boxes.push_back(*entry.box);
        if (entry.kind == ModalEntry::Kind::kFileChooser && entry.chooser) {
            // The cast rests on the kind tested just above, so the two have to stay together.
            choosers.push_back(*static_cast<const FileChooserRequest*>(entry.chooser));
        }
    }
    void Dismiss(ModalEntry&) override {}
};

// A view that can close its own document from inside one of its handlers.
class ClosingView final : public View {
  public:
    // The message that makes the view close its own document. A test posts it through the loop, so
    // the close runs inside a real handler call.
    static constexpr int kCloseYourDocument = 4000;

    // What the view saw and how often views died, kept by the test.
    struct Record {
        // Not owned. The fixture sets it in its constructor, before any view can exist.
        DocumentManager* manager = nullptr;
        // Counted up in the view's destructor, so a test can tell whether the window has been
        // deleted yet.
        int deaths = 0;
        // Empty until the handler has come back from Close(), which keeps "did not run" apart from
        // "was still attached".
        std::optional<bool> detachedAfterClose;
    };

    ClosingView(EventLoop& loop, Document& document, Record& record)
        : View(loop, document), record_(record) {}
    // Writes to the record while it dies, so the record has to live longer than the last view.
    ~ClosingView() override { ++record_.deaths; }

    void OnMessage(Message& message) override {
        // The null check covers a message that arrives after the view was detached from its
        // document.
        if (message.number != kCloseYourDocument || !GetDocument()) return;
        // The document may be gone once this returns, so nothing after it may use the old
        // reference; the next statement asks the view again.
        record_.manager->Close(*GetDocument());
        // Still inside the closed window's handler: the view must be intact, and detached.
        record_.detachedAfterClose = GetDocument() == nullptr;
    }

  private:
    Record& record_;
};

// Sets up a manager with two document types: macros, which have files and a ClosingView, and
// receivers, which are plain documents without a file type. A test queues the user's answers first
// and then calls the manager, because calls such as Close() and SaveAs() return only when their
// questions have been answered.
class DocumentsTest : public ::testing::Test {
  protected:
    DocumentsTest() {
        DocTemplate::Factories macro;
        // Set before any test can open a box, so the record is complete from the first one on.
        loop.SetPresenter(&shown);
        views.manager = &manager;
        macro.document = [] { return std::make_unique<TextDocument>(); };
        // Captures the fixture, because every view gets the shared record. The factory is kept in
        // the template, which the manager owns and which dies before the record does.
        macro.view = [this](EventLoop& l, Document& d) {
            return std::make_unique<ClosingView>(l, d, views);
        };
        // The manager takes ownership; the pointer kept here merely refers to the template and is
        // valid as long as the manager is.
        macroTemplate = &manager.AddTemplate(std::make_unique<DocTemplate>(
            kMacroTemplate, LoadString(str::kMacroDocumentStrings), macro));
        DocTemplate::Factories receiver;
        receiver.document = [] { return std::make_unique<Document>(); };
        receiverTemplate = &manager.AddTemplate(std::make_unique<DocTemplate>(
            kReceiverTemplate, LoadString(str::kReceiverDocumentStrings), receiver));
    }

    // Checks for each test that all the scripted answers were used up. An answer left over means
    // that an expected question was not asked, even if all the other expectations held.
    ~DocumentsTest() override { EXPECT_TRUE(user.Finished()) << "left over: " << user.NextStep(); }

    // By default the document counts as modified, so closing it asks whether to save. The flag has
    // to be set by hand, since filling contents does not set it.
    TextDocument& NewMacro(const std::string& contents, bool modified = true) {
        auto* document = dynamic_cast<TextDocument*>(manager.New());
        EXPECT_NE(document, nullptr);
        document->contents = contents;
        document->SetModified(modified);
        return *document;
    }
    TextDocument& OpenMacro(const std::string& path) {
        auto* document = dynamic_cast<TextDocument*>(manager.OpenPath(path));
        EXPECT_NE(document, nullptr) << path;
        return *document;
    }
    // With no box shown it returns an empty request, so a comparison fails cleanly where back() on
    // an empty vector would be undefined. The copy also stays valid when more boxes are recorded.
    MessageBoxRequest LastBox() const {
        return shown.boxes.empty() ? MessageBoxRequest{} : shown.boxes.back();
    }
    // Counts by string number and not by text, so boxes that differ only in the file name are
    // counted together.
    int BoxesShown(int stringId) const {
        return static_cast<int>(
            std::count_if(shown.boxes.begin(), shown.boxes.end(),
                          [&](const auto& box) { return box.stringId == stringId; }));
    }

    // Members are destroyed from the last to the first, and the order below relies on it: the
    // manager goes before the frames, the recent list and the loop it was given, and the folder
    // goes last.
    TempFolder dir;
    ClosingView::Record views;  // outlives the loop, which deletes the last windows
    // Declared before the loop, which keeps a pointer to it as its presenter.
    ShownModals shown;
    VirtualClock clock;
    EventLoop loop{clock};
    ScriptedUser user;
    // Ties loop, clock and user together, so it has to be declared after all three.
    VirtualTimeDriver driver{loop, clock, &user};
    MemorySettingsStore store;
    // Writes through to the store, which therefore stands before it. The command number is that of
    // the first entry in the menu.
    RecentFileList recent{&store, cmd::kRecentFile1};
    ChildFrameList frames{loop};
    DocumentManager manager{loop, frames, DocumentTextsFromStrings(), &recent};
    DocTemplate* macroTemplate = nullptr;
    DocTemplate* receiverTemplate = nullptr;
};

TEST_F(DocumentsTest, MacroRegistrationStringGivesTheTypeNamesFilterAndExtension) {
    // The fields come from one registration string in the string table, so a changed resource
    // fails here first.
    const DocTemplateStrings& s = macroTemplate->Strings();
    EXPECT_EQ(s.windowTitle, "");
    EXPECT_EQ(s.typeName, "Macro");
    EXPECT_EQ(s.newName, "Vorrin Macro");
    EXPECT_EQ(s.filterName, "Macro Files (*.mac)");
    EXPECT_EQ(s.extension, ".mac");
    // The registration string has the dot, DefaultExtension() leaves it out, and the file chooser
    // is given the form without it.
    EXPECT_EQ(macroTemplate->DefaultExtension(), "mac");
    // Upper and lower case count as the same. In the next line ".mac" is in the name but not at
    // its end, so it does not match.
    EXPECT_TRUE(macroTemplate->MatchesPath("/m/SETUP.MAC"));
    EXPECT_FALSE(macroTemplate->MatchesPath("/m/setup.mac.bak"));
    // The receiver has no files: only the macro type appears in the open filter.
    EXPECT_FALSE(receiverTemplate->HasFileType());
    // One name and one pattern, parted by a bar, with two bars to end the list.
    EXPECT_EQ(manager.OpenFilter(), "Macro Files (*.mac)|*.mac||");
    // Fields missing at the end of a registration string are empty.
    EXPECT_EQ(DocTemplateStrings::Parse("\nPanel").newName, "");
}

TEST_F(DocumentsTest, FileNewMakesNumberedMacrosUnlessAnotherTypeIsChosen) {
    EXPECT_EQ(manager.New()->Title(), "Vorrin Macro1");
    Document* second = manager.New();
    EXPECT_EQ(second->Title(), "Vorrin Macro2");
    // A new document starts unmodified, so closing it at once asks nothing.
    EXPECT_FALSE(second->IsModified());
    ASSERT_EQ(frames.Frames().size(), 2u);
    EXPECT_EQ(frames.Active(), frames.FramesOf(*second).front());
    EXPECT_EQ(frames.Active()->Title(), "Vorrin Macro2");
    EXPECT_TRUE(frames.Active()->IsVisible());

    // From here on New() makes receivers. Numbers are counted for each type, so after two macros
    // the first one is Receiver1 and not Receiver3.
    manager.SetNewTemplate(receiverTemplate);
    EXPECT_EQ(manager.New()->Title(), "Receiver1");
}

TEST_F(DocumentsTest, SaveChangesQuestionOnClose) {
    // One answer to the question, whether the document closes, and what the file then holds.
    struct Case {
        int answer;
        bool closed;
        std::string fileAfter;
    };
    // Only Yes writes the edited text. No and Cancel leave the same file behind and differ in
    // whether the document is still open.
    const Case cases[] = {
        {modal_result::kYes, true, "MACRO:edited"},
        {modal_result::kNo, true, "MACRO:original"},
        {modal_result::kCancel, false, "MACRO:original"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("answer " + std::to_string(c.answer));
        // Written anew for each case, because the Yes case leaves "MACRO:edited" in the file.
        const std::string path = dir.Write("setup.mac", "MACRO:original");
        TextDocument& document = OpenMacro(path);
        document.contents = "edited";
        document.SetModified();

        // Queued before the call, since Close() does not return until the question is answered.
        user.AnswerMessageBox(str::kSaveChangesQuestion, c.answer);
        EXPECT_EQ(manager.Close(document), c.closed);
        EXPECT_EQ(LastBox().text, "Save changes to setup.mac?");
        EXPECT_EQ(LastBox().buttons, MessageBoxRequest::Buttons::kYesNoCancel);
        // After a close the reference is used for its address alone, which Contains() looks up;
        // the document itself may not be touched any more.
        EXPECT_EQ(manager.Contains(&document), !c.closed);
        EXPECT_EQ(frames.Frames().size(), c.closed ? 0u : 1u);
        EXPECT_EQ(dir.Read("setup.mac"), c.fileAfter);
        // After Cancel the document has to be closed here, or the next OpenMacro() of this path
        // would get the open document back.
        if (!c.closed) {
            EXPECT_TRUE(document.IsModified());
            // No this time, to clean up.
            user.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kNo);
            EXPECT_TRUE(manager.Close(document));
        }
        // Lets the loop finish what the close left queued before the next case starts.
        driver.RunReady();
    }
    EXPECT_TRUE(manager.Documents().empty());
}

TEST_F(DocumentsTest, ASaveThatIsCancelledOrFailsKeepsTheDocumentOpen) {
    TextDocument& untitled = NewMacro("new");
    // An untitled document has no path, so Yes leads on to the Save As chooser. Cancelling that
    // cancels the close as well.
    user.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kYes);
    user.AnswerFileChooser(std::nullopt);  // Save As, cancelled
    EXPECT_FALSE(manager.Close(untitled));
    EXPECT_TRUE(manager.Contains(&untitled));
    EXPECT_TRUE(untitled.IsModified());

    TextDocument& document = OpenMacro(dir.Write("full.mac", "MACRO:old"));
    document.SetModified();
    // Makes the save fail without a full disk. Two boxes follow: the question and then the error,
    // so two answers are queued.
    document.failSaveWith = "No space left on device.";
    user.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kYes);
    user.AnswerMessageBox(str::kCouldNotWriteToFile, modal_result::kOk);
    EXPECT_FALSE(manager.Close(document));
    EXPECT_TRUE(manager.Contains(&document));
    EXPECT_TRUE(document.IsModified());
    // The box joins the path and the document's own reason, so the text given to failSaveWith
    // reaches the user unchanged.
    EXPECT_EQ(LastBox().text,
              "Could not write to file " + (dir / "full.mac") + ".\n\nNo space left on device.");
    // The old text is still there, because the failing save returned before it wrote anything.
    EXPECT_EQ(dir.Read("full.mac"), "MACRO:old");
}

TEST_F(DocumentsTest, SaveAsAsksBeforeReplacingAFile) {
    dir.Write("target.mac", "MACRO:old");
    TextDocument& document = NewMacro("new");
    const std::string target = dir / "target.mac";

    // Four answers for one SaveAs(): choose the file, refuse to replace it, choose it again,
    // agree.
    user.AnswerFileChooser(target);
    user.AnswerMessageBox(str::kFileExistsReplace, modal_result::kNo);  // the chooser stays open
    user.AnswerFileChooser(target);
    user.AnswerMessageBox(str::kFileExistsReplace, modal_result::kYes);
    EXPECT_TRUE(manager.SaveAs(document));

    EXPECT_EQ(BoxesShown(str::kFileExistsReplace), 2);
    EXPECT_EQ(LastBox().text, target + " already exists.\nDo you want to replace it?");
    // One save for two questions: the refused try did not reach OnSaveDocument().
    EXPECT_EQ(document.saves, 1);
    EXPECT_EQ(dir.Read("target.mac"), "MACRO:new");
    // A successful Save As moves the document to the new path; its title, the title of its frame,
    // the modified flag and the recent list all follow.
    EXPECT_EQ(document.PathName(), target);
    EXPECT_EQ(document.Title(), "target.mac");
    EXPECT_EQ(frames.FramesOf(document).front()->Title(), "target.mac");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{target}));

    // Save now goes to the same file without asking.
    document.contents = "newer";
    // No answer is queued, so a chooser or a question here would find nobody to reply.
    EXPECT_TRUE(manager.Save(document));
    EXPECT_EQ(dir.Read("target.mac"), "MACRO:newer");
}

TEST_F(DocumentsTest, SaveAsOffersTheTitleAsFileNameWithTheExtension) {
    TextDocument& document = NewMacro("x");
    // Cancelling is enough, because the presenter has recorded the request by then.
    user.AnswerFileChooser(std::nullopt);
    EXPECT_FALSE(manager.SaveAs(document));
    ASSERT_EQ(shown.choosers.size(), 1u);
    const FileChooserRequest& chooser = shown.choosers.front();
    EXPECT_TRUE(chooser.save);
    EXPECT_TRUE(chooser.promptOverwrite);
    // Made of the title "Vorrin Macro1" and the extension ".mac".
    EXPECT_EQ(chooser.initialName, "Vorrin Macro1.mac");
    EXPECT_EQ(chooser.filter, "Macro Files (*.mac)|*.mac||");
    EXPECT_EQ(chooser.defaultExtension, "mac");
}

TEST_F(DocumentsTest, OpenOfAMissingFileIsRefusedByTheChooser) {
    user.AnswerFileChooser(dir / "missing.mac");
    user.AnswerMessageBox(str::kFileNotFound, modal_result::kOk);  // the chooser stays open
    // The second answer is needed because the chooser comes back after the box; without it Open()
    // would have no way to end.
    user.AnswerFileChooser(std::nullopt);
    EXPECT_EQ(manager.Open(), nullptr);
    // The slash binds more tightly than the plus, so the path is built first and the text is added
    // to it.
    EXPECT_EQ(LastBox().text,
              dir / "missing.mac" + "\nFile not found.\nCheck the file name and try again.");
    EXPECT_TRUE(manager.Documents().empty());
    EXPECT_TRUE(frames.Frames().empty());
    EXPECT_TRUE(recent.Empty());

    // A name without extension gets the macro extension.
    dir.Write("present.mac", "MACRO:abc");
    // "present" does not exist as such: the chooser adds ".mac" before it looks for the file.
    user.AnswerFileChooser(dir / "present");
    auto* opened = dynamic_cast<TextDocument*>(manager.Open());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->contents, "abc");
    EXPECT_EQ(opened->Title(), "present.mac");
}

TEST_F(DocumentsTest, AFileThatCannotBeReadLeavesNothingBehind) {
    // The file can be read but lacks the magic word, so the refusal comes from TextDocument and
    // its reason appears at the end of the box.
    const std::string path = dir.Write("broken.mac", "garbage");
    user.AnswerMessageBox(str::kCouldNotOpenDocumentFile, modal_result::kOk);
    EXPECT_EQ(manager.OpenPath(path), nullptr);
    EXPECT_EQ(LastBox().text, "Could not open the file \"" + path + "\".\n\nNot a macro file.");
    EXPECT_EQ(LastBox().icon, MessageBoxRequest::Icon::kError);
    // A failed open has to leave no document, no window and no recent entry, even though the
    // document was created before its file was read.
    EXPECT_TRUE(manager.Documents().empty());
    EXPECT_TRUE(frames.Frames().empty());
    EXPECT_TRUE(recent.Empty());
}

TEST_F(DocumentsTest, OpeningAnOpenFileBringsItsWindowToTheFront) {
    TextDocument& a = OpenMacro(dir.Write("a.mac", "MACRO:a"));
    OpenMacro(dir.Write("b.mac", "MACRO:b"));
    ChildFrame* frameA = frames.FramesOf(a).front();
    // Minimised and behind b.mac, so that the open below has to restore the window as well as
    // activate it.
    frameA->SetMinimised(true);
    EXPECT_NE(frames.Active(), frameA);

    // Another spelling of the same path.
    EXPECT_EQ(manager.OpenPath(dir.Path().string() + "/./a.mac"), &a);
    // Still two documents and one frame for a.mac: the path was recognised as the same file and
    // not opened a second time.
    EXPECT_EQ(manager.Documents().size(), 2u);
    EXPECT_EQ(frames.FramesOf(a).size(), 1u);
    EXPECT_EQ(frames.Active(), frameA);
    EXPECT_FALSE(frameA->IsMinimised());
    // Opening it again moves the file to the front of the list, in the plain spelling without the
    // "/./".
    EXPECT_EQ(recent.Paths().front(), dir / "a.mac");
}

TEST_F(DocumentsTest, RecentFileThatNoLongerOpensLeavesTheList) {
    TextDocument& a = OpenMacro(dir.Write("a.mac", "MACRO:a"));
    TextDocument& b = OpenMacro(dir.Write("b.mac", "MACRO:b"));
    EXPECT_TRUE(manager.Close(a));
    EXPECT_TRUE(manager.Close(b));
    // The newest comes first, so index 0 is b.mac, the file that is removed next.
    ASSERT_EQ(recent.Paths(), (std::vector<std::string>{dir / "b.mac", dir / "a.mac"}));
    std::filesystem::remove(dir.Path() / "b.mac");

    user.AnswerMessageBox(str::kCouldNotOpenDocumentFile, modal_result::kOk);
    EXPECT_EQ(manager.OpenRecent(0), nullptr);
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{dir / "a.mac"}));
    // The removal is written to the store at once. The rest moves up, so File1 is now a.mac, and
    // the old second entry is cleared.
    EXPECT_EQ(store.GetText("Recent File List", "File1"), dir / "a.mac");
    EXPECT_EQ(store.GetText("Recent File List", "File2"), "");

    // The same index now gives a.mac, because the list has closed the gap.
    ASSERT_NE(manager.OpenRecent(0), nullptr);
    EXPECT_EQ(manager.ActiveDocument()->Title(), "a.mac");
}

TEST_F(DocumentsTest, CloseAllStopsAtTheFirstCancelWithEverythingStillOpen) {
    NewMacro("one");
    NewMacro("two");
    manager.NewDocument(*receiverTemplate);  // not modified: never asked about
    // No for one document and Cancel for the other. Both have to be asked before any is closed, or
    // the one answered No would already be gone.
    user.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kNo);
    user.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kCancel);
    EXPECT_FALSE(manager.CloseAll());
    EXPECT_EQ(manager.Documents().size(), 3u);
    EXPECT_EQ(frames.Frames().size(), 3u);

    // Both questions come again: the earlier No was not remembered after the cancel.
    user.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kNo);
    user.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kNo);
    EXPECT_TRUE(manager.CloseAll());
    EXPECT_TRUE(manager.Documents().empty());
    EXPECT_TRUE(frames.Frames().empty());
    EXPECT_EQ(frames.Active(), nullptr);
}

TEST_F(DocumentsTest, AWindowClosedFromItsOwnHandlerIsDeletedAfterTheHandlerReturns) {
    TextDocument& document = NewMacro("x");
    auto* view = dynamic_cast<ClosingView*>(frames.Active()->ActiveView());
    ASSERT_NE(view, nullptr);
    // The close asks its question from inside the view's handler, so the loop runs on while that
    // handler has not yet returned.
    user.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kNo);
    // Only queued here; the handler runs when the driver turns the loop below.
    loop.Post(view->Id(), ClosingView::kCloseYourDocument);
    // Stops as soon as the manager has let the document go. The lambda uses the address alone,
    // which stays valid to compare after the close.
    driver.RunUntil([&] { return !manager.Contains(&document); });
    // Runs what is still waiting in the loop, including the deletion put off until the handler had
    // returned.
    driver.RunReady();
    // Compared with true and not merely tested, so an optional that was never set fails too.
    EXPECT_EQ(views.detachedAfterClose, true);
    EXPECT_EQ(views.deaths, 1);  // only now, after its handler returned (ASan watches)
    EXPECT_TRUE(frames.Frames().empty());
}

TEST_F(DocumentsTest, FileCommandsThroughTheMenuBarAndAccelerators) {
    DocumentCommands commands(manager, {cmd::kFileNew, cmd::kFileOpen, cmd::kFileClose,
                                        cmd::kFileSave, cmd::kFileSaveAs});
    MenuBar bar([](int id) { return std::string(LoadString(id)); }, str::kReady);
    bar.SetAccelerators(AcceleratorTable(menu::kMainAccelerators));
    // Builds the chain anew each time it is asked for, because the active frame changes during the
    // test. The document commands come last, after the targets of the active frame.
    bar.SetTargetChain([&] {
        std::vector<CommandTarget*> chain = frames.ActiveTargets();
        chain.push_back(&commands);
        return chain;
    });

    // No document: Save is unavailable, even by its keys.
    EXPECT_EQ(bar.InvokeKeys("Ctrl+S"), MenuBar::Outcome::kRefused);
    EXPECT_EQ(bar.InvokeKeys("Ctrl+N"), MenuBar::Outcome::kDone);
    ASSERT_NE(manager.ActiveDocument(), nullptr);
    EXPECT_EQ(manager.ActiveDocument()->Title(), "Vorrin Macro1");
    // The new macro is unmodified and Save is still available: it depends on the document having a
    // file type, not on unsaved changes.
    EXPECT_TRUE(bar.QueryState(cmd::kFileSave).enabled);

    // The receiver's window has no file type: Save is unavailable there.
    manager.NewDocument(*receiverTemplate);
    EXPECT_FALSE(bar.QueryState(cmd::kFileSave).enabled);
    // Close needs no file, so it stays available where Save is not.
    EXPECT_TRUE(bar.QueryState(cmd::kFileClose).enabled);
    EXPECT_FALSE(bar.QueryState(cmd::kRecentFile1).enabled);  // the list is empty
}

TEST(ChildFrameListTest, MovingKeepsTheSizeAndHidingHandsActivationBack) {
    VirtualClock clock;
    EventLoop loop(clock);
    ChildFrameList frames(loop);
    // The list owns the frames; these pointers serve until Destroy() is called for the frame.
    ChildFrame* first = frames.Add(std::make_unique<ChildFrame>(loop));
    ChildFrame* second = frames.Add(std::make_unique<ChildFrame>(loop));
    ChildFrame* third = frames.Add(std::make_unique<ChildFrame>(loop));
    EXPECT_NE(first->Rect(), second->Rect());  // a cascade, not a pile

    second->Resize(300, 120);
    second->MoveTo(0, 400);
    // Position first, then size: the move to 0, 400 has kept the 300 by 120 set before it.
    EXPECT_EQ(second->Rect(), (FrameRect{0, 400, 300, 120}));

    // After these two calls the order from the latest is third, first, second. Hiding the third
    // therefore has to give first, although second was added later than first.
    frames.Activate(*first);
    frames.Activate(*third);
    frames.Hide(*third);  // the most recently active visible frame takes over
    EXPECT_EQ(frames.Active(), first);
    EXPECT_FALSE(third->IsActive());
    EXPECT_FALSE(third->IsVisible());

    frames.Destroy(*first);
    // The third frame was active more recently, but it is hidden, so second takes over. Hiding
    // leaves a frame in the list, as the next line shows.
    EXPECT_EQ(frames.Active(), second);
    EXPECT_EQ(frames.Frames(), (std::vector<ChildFrame*>{second, third}));
}

// Counts the changes the frame list tells, as a backend that follows the frames sees them.
class ChangeCounter final : public ChildFrameList::Observer {
  public:
    void OnFrameChanged(ChildFrame& /*frame*/) override { ++changes; }
    int changes = 0;
};

// Width and height are limited separately: each becomes the larger of what was asked and the
// minimum. Asking for 500 by 120 with a minimum of 352 by 389 gives 500 by 389.
TEST(ChildFrameListTest, AFrameIsNeverSmallerThanTheMinimumItsBackendMeasured) {
    struct Case {
        const char* what;
        FrameSize minimum;
        FrameSize asked;
        FrameSize given;
    };
    const Case cases[] = {
        {"no minimum measured (headless)", {0, 0}, {300, 120}, {300, 120}},
        {"too small both ways", {352, 389}, {300, 120}, {352, 389}},
        {"too short only", {352, 389}, {500, 120}, {500, 389}},
        {"too narrow only", {352, 389}, {200, 400}, {352, 400}},
        {"big enough", {352, 389}, {500, 400}, {500, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualClock clock;
        EventLoop loop(clock);
        ChildFrameList frames(loop);
        ChildFrame* frame = frames.Add(std::make_unique<ChildFrame>(loop));
        // A position away from the origin, so the check also shows that raising the size leaves
        // the corner where it was.
        frame->MoveTo(24, 48);
        frame->SetMinimumSize(c.minimum);
        frame->Resize(c.asked.width, c.asked.height);
        EXPECT_EQ(frame->Rect(), (FrameRect{24, 48, c.given.width, c.given.height}));
        // A second way to set the size, which has to keep the same minimum as Resize(); this time
        // the position is new as well.
        frame->SetRect({0, 0, c.asked.width, c.asked.height});
        EXPECT_EQ(frame->Rect(), (FrameRect{0, 0, c.given.width, c.given.height}));
    }
}

TEST(ChildFrameListTest, AGrowingMinimumGrowsTheFrameAndOnlyAChangeIsTold) {
    VirtualClock clock;
    EventLoop loop(clock);
    ChildFrameList frames(loop);
    ChangeCounter counter;
    // The list is given a plain pointer, and the counter is declared after the list and so dies
    // before it. That is why it is removed at the end of the test.
    frames.AddObserver(&counter);
    ChildFrame* frame = frames.Add(std::make_unique<ChildFrame>(loop));
    frame->SetRect({10, 20, 480, 320});
    // Adding and placing the frame may already have been told, so the count starts again here.
    counter.changes = 0;

    // The contents need more room than the frame has (a larger font, more lines shown).
    frame->SetMinimumSize({352, 389});
    // The width of 480 is above 352 and stays; the height of 320 is below 389 and grows to it.
    EXPECT_EQ(frame->Rect(), (FrameRect{10, 20, 480, 389}));
    EXPECT_EQ(counter.changes, 1);
    // The same measure again, or a smaller one, changes nothing and tells nobody, so a backend
    // that reports it on every layout pass cannot loop.
    frame->SetMinimumSize({352, 389});
    // Lowering the minimum does not shrink the frame, so there is no change to tell.
    frame->SetMinimumSize({200, 100});
    EXPECT_EQ(frame->Rect(), (FrameRect{10, 20, 480, 389}));
    EXPECT_EQ(counter.changes, 1);
    // The smaller minimum holds from now on.
    frame->Resize(100, 50);
    // The 100 by 50 asked for is raised to 200 by 100. Had the larger minimum still held, the
    // result would be 352 by 389.
    EXPECT_EQ(frame->Rect(), (FrameRect{10, 20, 200, 100}));
    EXPECT_EQ(frame->MinimumSize(), (FrameSize{200, 100}));
    frames.RemoveObserver(&counter);
}

}  // namespace
}  // namespace vadoreru
