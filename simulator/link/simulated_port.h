#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"
#include "platform/core/window.h"
#include "simulator/link/simulator_link.h"
#include "simulator/simulation_plan.h"

namespace vadoreru::sim {

// A simulated receiver behind the platform's serial port interface, on the event loop's clock
// and timers, so that the programs and the tests talk to it exactly as to a real port.
//
// By default nothing takes time: a write completes on the next loop pass and its answer becomes
// readable on the pass after that — never inside Write, and always after the write's completion.
// With a latency, or with the line paced at the port's speed, completions and answers come when
// the line would deliver them (precise timers move virtual time there in tests).
//
// The port also carries the faults of the PC's end of the line (port_faults.h): opens that fail,
// and a cable pulled at a chosen time, after which the port reports the link lost.
class SimulatedPort final : public SerialPort {
  public:
    struct Options {
        int latencyMs = 0;
        bool paceLine = false;  // bytes take their line time at the speed the port is opened at
    };

    SimulatedPort(EventLoop& loop, std::unique_ptr<SimReceiver> receiver, Options options,
                  Transcript* transcript = nullptr);
    SimulatedPort(EventLoop& loop, std::unique_ptr<SimReceiver> receiver)
        : SimulatedPort(loop, std::move(receiver), Options{}) {}
    // The built receiver with the port faults of its plan; times count from now.
    SimulatedPort(EventLoop& loop, BuiltReceiver built, Options options,
                  Transcript* transcript = nullptr);
    SimulatedPort(EventLoop& loop, BuiltReceiver built)
        : SimulatedPort(loop, std::move(built), Options{}) {}
    ~SimulatedPort() override;

    bool Open(const LineSettings& settings) override;
    std::string LastError() const override { return lastError_; }
    void Close() override;
    bool IsOpen() const override { return open_; }
    bool Write(std::span<const std::uint8_t> bytes) override;
    std::size_t Read(std::span<std::uint8_t> into) override;
    LineStatus ClearLineErrors() override;
    void Purge(bool receive, bool transmit) override;
    void SetDtr(bool raised) override { dtr_ = raised; }
    bool LinkLost() const override { return link_.hungUp(); }
    bool TakeWriteCompletion() override;
    bool TakeLineEvent() override;

    // The adapter is plugged in again after a hang-up; the port must then be opened again.
    void Replug();
    bool dtr() const { return dtr_; }
    SimReceiver& receiver() { return link_.receiver(); }
    SimulatorLink& link() { return link_; }

  private:
    class Pump;

    // Runs the receiver up to now and takes what has arrived; re-arms the timer.
    void CatchUp();
    void Reschedule();
    std::int64_t NowMs() const { return loop_.GetClock().NowMs(); }

    EventLoop& loop_;
    Options options_;
    SimulatorLink link_;
    std::unique_ptr<Pump> pump_;
    bool open_ = false;
    bool dtr_ = false;
    LineSettings settings_;
    std::string lastError_;
    std::int64_t transmitFreeMs_ = 0;
    std::deque<std::int64_t> completions_;  // when each write in flight completes
    std::deque<std::uint8_t> readable_;
    std::uint32_t errors_ = 0;
    bool lineEvent_ = false;
    PortFaults faults_;
    int opens_ = 0;
};

// The receiver the plan describes behind a port on the loop's clock; nullptr with the reason in
// error for a wrong description (an unknown family, preset, setting or fault).
std::unique_ptr<SimulatedPort> MakeSimulatedPort(EventLoop& loop, const SimulationPlan& plan,
                                                 std::string& error);

}  // namespace vadoreru::sim
