/*
 * Puts the core's modal entries on screen as Qt windows, and serves printing and the clipboard
 * besides. Present() builds a window for an entry and keeps it in shown_ under the entry's serial.
 * The window opens without blocking, and the user's answer goes back through the dialog model or
 * EndModal(), while the window itself stays until Dismiss() takes it down by the same serial.
 * Printing works differently: its dialogs run a nested Qt loop and the call returns once they are
 * closed.
 */
#include "platform/qt/qt_presenter.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>

#include "platform/core/dialog_model.h"
#include "platform/core/file_chooser.h"
#include "platform/qt/template_widgets.h"
#include "platform/qt/text_printing.h"

namespace vadoreru {
namespace {

// A dialog whose Escape key and close box ask the model instead of closing: the dialog's logic
// decides (locked buttons ignore them).
class ModelDialog final : public QDialog {
  public:
    ModelDialog(DialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {}
    // QDialog's own reject() would hide the dialog at once; without that call it stays up if the
    // model refuses.
    void reject() override { model_.UserClose(); }

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        model_.UserClose();
    }

  private:
    DialogModel& model_;
};

// A file chooser that offers the chosen path to the core, which applies the name rules and the
// caller's name check; a refused name keeps the chooser open.
class CheckedFileDialog final : public QFileDialog {
  public:
    CheckedFileDialog(EventLoop& loop, ModalEntry& entry, QWidget* parent)
        : QFileDialog(parent), loop_(loop), entry_(entry) {}
    void accept() override {
        const QStringList files = selectedFiles();
        // With nothing selected, OK has no effect and the chooser stays open.
        if (files.isEmpty()) return;
        // A folder chosen with OK is opened, as Qt's own chooser does.
        if (QFileInfo(files.front()).isDir()) {
            setDirectory(files.front());
            return;
        }
        // The base accept() is not called, so the chooser does not close itself even when the name
        // is taken; Dismiss() hides it.
        OfferFileChoice(loop_, entry_, files.front().toStdString());
    }
    void reject() override { loop_.EndModal(entry_, modal_result::kCancel); }

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        reject();
    }

  private:
    EventLoop& loop_;
    ModalEntry& entry_;
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QMessageBox::Icon IconOf(MessageBoxRequest::Icon icon) {
    switch (icon) {
        case MessageBoxRequest::Icon::kInformation:
            return QMessageBox::Information;
        case MessageBoxRequest::Icon::kWarning:
            return QMessageBox::Warning;
        case MessageBoxRequest::Icon::kError:
            return QMessageBox::Critical;
        case MessageBoxRequest::Icon::kQuestion:
            return QMessageBox::Question;
        case MessageBoxRequest::Icon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageBoxRequest::Buttons buttons) {
    switch (buttons) {
        case MessageBoxRequest::Buttons::kOk:
            return QMessageBox::Ok;
        case MessageBoxRequest::Buttons::kOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageBoxRequest::Buttons::kYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageBoxRequest::Buttons::kYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageBoxRequest::Buttons::kRetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached by a value that no case lists; the box still gets a button to close it with.
    return QMessageBox::Ok;
}

int ResultOf(QMessageBox::StandardButton button, MessageBoxRequest::Buttons set) {
    switch (button) {
        case QMessageBox::Ok:
            return modal_result::kOk;
        case QMessageBox::Yes:
            return modal_result::kYes;
        case QMessageBox::No:
            return modal_result::kNo;
        case QMessageBox::Retry:
            return modal_result::kRetry;
        case QMessageBox::Cancel:
            return modal_result::kCancel;
        // standardButton() gives NoButton when no button was clicked, and that lands here. The set
        // then decides: a box with OK alone answers kOk, a Yes/No box kCancel.
        default:
            break;
    }
    // Closed without a button: the answer the box's Escape would give.
    return set == MessageBoxRequest::Buttons::kOk ? modal_result::kOk : modal_result::kCancel;
}

// "Macro Files (*.mac)|*.mac||" → "Macro Files (*.mac)": Qt reads the patterns from the
// description's parentheses.
QString QtFilter(const std::string& filter) {
    QStringList out;
    const QStringList parts = Q(filter).split('|');
    // Descriptions and patterns alternate, so the loop takes them in pairs, and the test on i + 1
    // keeps the pattern's index in range. The closing "||" splits into empty parts, and an empty
    // description ends the list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString description = parts[i];
        // "Text|*.txt|All (*.*)|*.*||" becomes "Text (*.txt);;All (*.*)": the first description
        // gets its pattern added, the second already has one.
        if (!description.contains('(')) description += " (" + parts[i + 1] + ")";
        out << description;
    }
    return out.join(";;");
}

}  // namespace

QtPresenter::QtPresenter(EventLoop& loop, std::function<QWidget*()> parentWindow)
    : loop_(loop), parentWindow_(std::move(parentWindow)) {
    // The loop keeps a plain pointer to this object, which the destructor takes back; the loop
    // must therefore outlive the presenter.
    loop_.SetPresenter(this);
}

QtPresenter::~QtPresenter() {
    loop_.SetPresenter(nullptr);
}

QWidget* QtPresenter::Parent() const {
    // The newest modal still on screen owns the next one, so window-modality stacks correctly.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it->second.window && it->second.window->isVisible()) return it->second.window.get();
    }
    // May be null while there is no main window; the new window is then made without a parent.
    return parentWindow_ ? parentWindow_() : nullptr;
}

void QtPresenter::Present(ModalEntry& entry) {
    Shown shown;
    switch (entry.kind) {
        case ModalEntry::Kind::kDialog:
            shown = PresentDialog(entry);
            break;
        case ModalEntry::Kind::kMessageBox:
            shown = PresentMessageBox(entry);
            break;
        case ModalEntry::Kind::kFileChooser:
            shown = PresentFileChooser(entry);
            break;
    }
    // Stored only once the window is built, so Parent(), called while building, cannot pick the
    // new window as its own parent.
    shown_[entry.serial] = std::move(shown);
}

QtPresenter::Shown QtPresenter::PresentDialog(ModalEntry& entry) {
    Shown shown;
    auto dialog = std::make_unique<ModelDialog>(*entry.dialog, Parent());
    dialog->setWindowTitle(Q(entry.dialog->Template().title));
    shown.widgets = std::make_unique<TemplateWidgets>(*entry.dialog, *dialog);
    // A window-modal dialog blocks its parent windows. With no parent there is nothing for it to
    // block, so it blocks the whole application instead.
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->show();
    shown.window = std::move(dialog);
    return shown;
}

QtPresenter::Shown QtPresenter::PresentMessageBox(ModalEntry& entry) {
    const MessageBoxRequest& request = *entry.box;
    auto box = std::make_unique<QMessageBox>(IconOf(request.icon), Q(request.title),
                                             Q(request.text), ButtonsOf(request.buttons), Parent());
    QMessageBox* raw = box.get();
    // Copied, so that the handler need not read the request again when the box finishes.
    const MessageBoxRequest::Buttons set = request.buttons;
    // The box is also the connection's context, so the handler goes with it. The entry is held by
    // reference, which is why Dismiss() cuts the connection.
    QObject::connect(raw, &QMessageBox::finished, raw, [this, raw, set, &entry](int) {
        loop_.EndModal(entry, ResultOf(raw->standardButton(raw->clickedButton()), set));
    });
    // Unlike exec(), open() returns at once; the answer arrives later through finished.
    box->open();
    Shown shown;
    shown.window = std::move(box);
    return shown;
}

QtPresenter::Shown QtPresenter::PresentFileChooser(ModalEntry& entry) {
    // The cast relies on the entry's kind: Present() comes here for kFileChooser.
    const auto& request = *static_cast<const FileChooserRequest*>(entry.chooser);
    auto chooser = std::make_unique<CheckedFileDialog>(loop_, entry, Parent());
    // Qt's own dialog, so that its accept() can be vetoed; the core asks its own questions.
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->setOption(QFileDialog::DontConfirmOverwrite);
    chooser->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Lets the user type a name that does not exist yet, in open mode too; judging the name is
    // left to OfferFileChoice().
    chooser->setFileMode(QFileDialog::AnyFile);
    if (!request.title.empty()) chooser->setWindowTitle(Q(request.title));
    if (!request.filter.empty()) chooser->setNameFilter(QtFilter(request.filter));
    if (!request.initialFolder.empty()) chooser->setDirectory(Q(request.initialFolder));
    // Comes after setDirectory(), so that a bare file name is taken as lying in the initial
    // folder.
    if (!request.initialName.empty()) chooser->selectFile(Q(request.initialName));
    chooser->open();
    Shown shown;
    shown.window = std::move(chooser);
    return shown;
}

void QtPresenter::Dismiss(ModalEntry& entry) {
    auto it = shown_.find(entry.serial);
    // An entry that was never presented, or was dismissed before, is left alone.
    if (it == shown_.end()) return;
    Shown shown = std::move(it->second);
    // Taken out before the teardown, so that Parent() and WindowOf() no longer find a window that
    // is on its way out.
    shown_.erase(it);
    // The widgets were built on the dialog, so they go while it still exists.
    shown.widgets.reset();
    if (shown.window) {
        // Nothing this window says from now on may reach the ended entry.
        QObject::disconnect(shown.window.get(), nullptr, nullptr, nullptr);
        shown.window->hide();
        // A signal of this window may still be on the stack (a button that ended the dialog).
        shown.window.release()->deleteLater();
    }
}

// The window still belongs to the presenter; the pointer must not be used after Dismiss().
QWidget* QtPresenter::WindowOf(const ModalEntry& entry) const {
    auto it = shown_.find(entry.serial);
    return it == shown_.end() ? nullptr : it->second.window.get();
}

// Null for message boxes and file choosers too, since only PresentDialog() makes template widgets.
TemplateWidgets* QtPresenter::WidgetsOf(const ModalEntry& entry) const {
    auto it = shown_.find(entry.serial);
    return it == shown_.end() ? nullptr : it->second.widgets.get();
}

QPrinter& QtPresenter::Printer() {
    // Made on first use and then kept, so what the user picks in PrintSetup() still holds for
    // later print jobs.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool QtPresenter::PrintText(const TextPrintJob& job, bool preview, WindowId /*owner*/) {
    QPrinter& printer = Printer();
    printer.setDocName(Q(job.documentName));
    if (preview) {
        QPrintPreviewDialog dialog(&printer, Parent());
        // The preview asks for the pages again when its settings change, so the job is painted on
        // each request. Capturing it by reference is enough because exec() returns only after the
        // preview is closed.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                         [&job](QPrinter* device) { PaintTextJob(*device, job); });
        dialog.exec();
        // A preview counts as done whether or not the user printed from it.
        return true;
    }
    QPrintDialog dialog(&printer, Parent());
    // Cancelling returns false before anything is painted.
    if (dialog.exec() != QDialog::Accepted) return false;
    PaintTextJob(printer, job);
    return true;
}

void QtPresenter::PrintSetup(WindowId /*owner*/) {
    // The dialog writes its choices into the shared printer, where the next PrintText() finds
    // them.
    QPageSetupDialog dialog(&Printer(), Parent());
    dialog.exec();
}

void QtPresenter::SetClipboardText(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(Q(text));
}

}  // namespace vadoreru
