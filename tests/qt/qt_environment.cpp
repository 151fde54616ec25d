#include "tests/qt/qt_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <clocale>
#include <memory>

namespace vadoreru::testing {
namespace {

// One QApplication for the whole test program, made before the first test and ended after the
// last (Qt allows only one, and widgets need it).
class QtApplicationEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setQuitOnLastWindowClosed(false);
        std::setlocale(LC_NUMERIC, "C");
        std::setlocale(LC_TIME, "C");
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[32] = "qt_backend_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(std::make_unique<QtApplicationEnvironment>().release());

}  // namespace

QImage SaveScreenshot(QWidget& widget, const std::string& name) {
    ProcessQtEvents();
    QDir().mkpath(VADORERU_SCREENSHOT_DIR);
    const QImage image = widget.grab().toImage();
    image.save(QString(VADORERU_SCREENSHOT_DIR) + "/" + QString::fromStdString(name) + ".png");
    return image;
}

void ProcessQtEvents() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

namespace {

void PollForModal(EventLoop& loop, QtPresenter& presenter, std::function<void(QWidget&)> act,
                  int delayMs) {
    QTimer::singleShot(delayMs, [&loop, &presenter, act] {
        ModalEntry* top = loop.TopModal();
        QWidget* window = top ? presenter.WindowOf(*top) : nullptr;
        if (!window || !window->isVisible()) {
            PollForModal(loop, presenter, act, 5);
            return;
        }
        act(*window);
    });
}

}  // namespace

void WhenModalShown(EventLoop& loop, QtPresenter& presenter, std::function<void(QWidget&)> act) {
    PollForModal(loop, presenter, std::move(act), 0);
}

}  // namespace vadoreru::testing

// Allocations Qt and the font libraries keep until the process ends, as in lsan.supp. Built into
// the test program, so the leak checker knows them however the test is started (ctest's
// environment property holds one variable per test only reliably).
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libQt6\nleak:libfontconfig\nleak:libfreetype\nleak:libglib\n";
}
