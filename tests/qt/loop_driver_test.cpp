#include "platform/qt/qt_loop_driver.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

#include "platform/core/window.h"

namespace vadoreru {
namespace {

// Records what reaches it; message 1 opens a nested loop that lasts until tick 2.
class Recorder final : public Window {
  public:
    explicit Recorder(EventLoop& loop) : Window(loop) {}
    void OnMessage(Message& m) override {
        log.push_back("m" + std::to_string(m.number));
        if (m.number == 1) {
            Loop().RunUntil([this] { return ticks >= 2; });
            log.push_back("nested done");
        }
    }
    void OnTimer(int id) override {
        ++ticks;
        log.push_back("t" + std::to_string(id));
    }
    std::vector<std::string> log;
    int ticks = 0;
};

class QtLoopDriverTest : public ::testing::Test {
  protected:
    SystemClock clock_;
    EventLoop loop_{clock_};
    QtLoopDriver driver_{loop_, clock_};
    Recorder window_{loop_};
};

TEST_F(QtLoopDriverTest, PostedMessagesGoBeforeTimersAndTimersWaitRealTime) {
    const std::int64_t start = clock_.NowMs();
    loop_.SetTimer(window_.Id(), 7, 30, EventLoop::TimerKind::kPrecise);
    loop_.Post(window_.Id(), 3);
    loop_.Post(window_.Id(), 4);
    loop_.RunUntil([this] { return window_.ticks >= 3; });
    const std::int64_t elapsed = clock_.NowMs() - start;
    EXPECT_EQ(window_.log, (std::vector<std::string>{"m3", "m4", "t7", "t7", "t7"}));
    EXPECT_GE(elapsed, 90);
    // Sleeping in Qt between ticks, not spinning: a handful of empty passes per tick at most.
    EXPECT_LT(driver_.EmptyPasses(), 20u);
}

TEST_F(QtLoopDriverTest, AHandlerThatRunsANestedLoopLetsEverythingElseRun) {
    loop_.SetTimer(window_.Id(), 5, 20);
    loop_.Post(window_.Id(), 1);  // opens the nested loop
    loop_.Post(window_.Id(), 2);  // handled inside it
    loop_.RunUntil([this] {
        return std::find(window_.log.begin(), window_.log.end(), "nested done") !=
               window_.log.end();
    });
    EXPECT_EQ(window_.log, (std::vector<std::string>{"m1", "m2", "t5", "t5", "nested done"}));
    EXPECT_EQ(driver_.Depth(), 0);
}

TEST_F(QtLoopDriverTest, WorkPostedFromOutsideWakesASleepingLoop) {
    // No timer at all: the loop sleeps until the Qt timer posts.
    QTimer::singleShot(30, [this] { loop_.Post(window_.Id(), 9); });
    loop_.RunUntil([this] { return !window_.log.empty(); });
    EXPECT_EQ(window_.log, (std::vector<std::string>{"m9"}));
    EXPECT_LT(driver_.EmptyPasses(), 5u);
}

TEST_F(QtLoopDriverTest, RunEndsOnQuit) {
    QTimer::singleShot(10, [this] { loop_.Quit(4); });
    EXPECT_EQ(loop_.Run(), 4);
}

}  // namespace
}  // namespace vadoreru
