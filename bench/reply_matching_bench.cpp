// Reply matching throughput: the bytes of realistic receiver sessions, arriving in reads of
// varied sizes, matched the way the engine matches them (a memo per command, up to 20 rounds
// per read). Each session runs at two sizes so that the cost per byte can be seen to stay flat.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "engine/line_dialect.h"

namespace {

using namespace vadoreru;

constexpr int kRoundsPerRead = 20;

struct Exchange {
    int code;
    bool hasPayload;
    const char* payload;
    std::string reply;  // the receiver's bytes for this command
};

// Drives a cycle of commands over received bytes like the engine: a memo per command, the
// parser's copy of the buffer kept for results 0, 1 and 3, and sentences passed on as not mine
// taken by a listener.
class EngineLikeMatcher {
  public:
    EngineLikeMatcher(int familyMask, const std::vector<Exchange>& cycle)
        : familyMask_(familyMask), cycle_(cycle) {
        NextCommand();
    }

    void Receive(std::string_view bytes) {
        buffer_.Append(bytes);
        for (int round = 0; round < kRoundsPerRead; ++round) {
            CBinaryData working = buffer_;
            const ParseOutcome outcome = ParseReply(*cmd_, working, memo_);
            switch (outcome.result) {
                case ReplyIncomplete: {
                    const bool consumed = working.Size() != buffer_.Size();
                    buffer_ = std::move(working);
                    if (!consumed) return;
                    break;
                }
                case ReplyComplete:
                case ReplyFailed:
                    buffer_ = std::move(working);
                    ++answers_;
                    NextCommand();
                    break;
                case ReplyHold:
                    memo_.Reset();
                    return;
                case ReplyNotMine:
                    buffer_ = std::move(working);
                    memo_.Reset();
                    break;
            }
        }
    }

    std::size_t answers() const { return answers_; }

  private:
    void NextCommand() {
        const Exchange& e = cycle_[next_++ % cycle_.size()];
        cmd_ = std::make_unique<CVrnCmd>(familyMask_, e.code, e.hasPayload, e.payload);
        memo_.Reset();
    }

    int familyMask_;
    const std::vector<Exchange>& cycle_;
    std::size_t next_ = 0;
    std::unique_ptr<CVrnCmd> cmd_;
    CBinaryData buffer_;
    ParseMemo memo_;
    std::size_t answers_ = 0;
};

// Unsolicited sentences: the real capture when it is there, else a few typical ones.
const std::vector<std::string>& NoiseSentences() {
    static const std::vector<std::string> sentences = [] {
        std::vector<std::string> lines;
        std::ifstream in(std::string(VADORERU_SHARED_DATA_DIR) + "/nmea-real.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty()) lines.push_back(line + "\r\n");
        }
        if (lines.empty()) {
            lines = {
                "$GPGGA,093802,5213.1439,N,02100.6511,E,2,10,0.9,137.2,M,36.2,M,,*43\r\n",
                "$GPGSV,3,2,12,18,50,135,50,19,15,291,46,21,59,069,51,22,30,169,49*75\r\n",
                "$GPRMC,093802,A,5213.1439,N,02100.6511,E,000.0,226.0,160305,004.2,E,D*15\r\n",
                "$GPVTG,226,T,222,M,000.0,N,0000.0,K,D*12\r\n",
            };
        }
        return lines;
    }();
    return sentences;
}

const std::vector<Exchange>& VorrinCycle() {
    static const std::vector<Exchange> cycle = {
        {vorrin::kEchoMode, false, "", "EO\rEcho=ON\rOK\r"},
        {vorrin::kTemperature, false, "", "MTTEMP\rTemperature 41 degC\rOK\r"},
        {vorrin::kMaskAngle, true, "=7.5", "MTANGLE=7.5\rMask Angle = 7.5\rOK\r"},
        {vorrin::kConfiguration, false, "",
         "CONFIG\rPort A 9600 8N1\rPort B 4800 8N1\rFrequency 1545525000\rOK\r"},
        {vorrin::kPassword, true, "=99", "PW=99\rERR\r"},
        {vorrin::kOptions, false, "", "Installed options: VBS VRC\rOK\r"},
    };
    return cycle;
}

const std::vector<Exchange>& OstrelCycle() {
    static const std::vector<Exchange> cycle = {
        {ostrel::kIdentity, false, "", "$PRPS,DIR,A:,12*0A\r\n$PRPS,DDV,MKV 3.01,12345*26\r\n"},
        {ostrel::kChannelSelectionMkIV, false, "", "$PRPS,DDD,05,1545.5*72\r\n"},
        {ostrel::kSignalStatus, false, "", "$PRPS,DDS,SA-G---*07\r\n"},
        {ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,ACK*64\r\n"},
        {ostrel::kChannelEntry, true, "01", "$PRPS,DDC,01,OMNI*6A\r\n"},
    };
    return cycle;
}

const std::vector<Exchange>& ZembaCycle() {
    static const std::vector<Exchange> cycle = {
        {zemba::kIdentity, false, "", "$PSLIQ,RID*24\r\n$PSLIS,RID,ZX-1,1.20.05,SN123*0F\r\n"},
        {zemba::kTuning, false, "", "$PSLIS,LBR,TNS,1545.525,1200*5A\r\n"},
        {zemba::kRemoteSites, false, "", "$PSLIS,LBR,SITES,3,1,2,3*52\r\n"},
        {zemba::kOutputFormat, false, "", "$PSLIS,NAK*3D\r\n"},
        {zemba::kSetOutputFormat, true, "RTCM", "$PSLIS,ACK*30\r\n"},
    };
    return cycle;
}

// A session of `exchanges` replies with up to maxNoise unsolicited sentences in front of each
// (fewer for the Vorrin, whose replies take in everything before "OK"). Each exchange arrives in
// reads of 1 to 64 bytes that cut sentences anywhere; a read never runs into the next reply,
// which the receiver only sends once the next command has gone out.
struct Session {
    std::string stream;
    std::vector<std::size_t> reads;
};

Session MakeSession(const std::vector<Exchange>& cycle, std::size_t exchanges, int maxNoise) {
    const std::vector<std::string>& noise = NoiseSentences();
    std::minstd_rand random(20240611);
    Session session;
    std::size_t nextNoise = 0;
    for (std::size_t i = 0; i < exchanges; ++i) {
        std::string segment;
        const int count = static_cast<int>(random() % static_cast<unsigned>(maxNoise + 1));
        for (int n = 0; n < count; ++n)
            segment += noise[nextNoise++ % noise.size()];
        segment += cycle[i % cycle.size()].reply;
        for (std::size_t at = 0; at < segment.size();) {
            const std::size_t read = std::min<std::size_t>(1 + random() % 64, segment.size() - at);
            session.reads.push_back(read);
            at += read;
        }
        session.stream += segment;
    }
    return session;
}

void RunSession(benchmark::State& state, int familyMask, const std::vector<Exchange>& cycle,
                int maxNoise) {
    const auto exchanges = static_cast<std::size_t>(state.range(0));
    const Session session = MakeSession(cycle, exchanges, maxNoise);
    for (auto _ : state) {
        EngineLikeMatcher matcher(familyMask, cycle);
        std::size_t at = 0;
        for (const std::size_t read : session.reads) {
            matcher.Receive(std::string_view(session.stream).substr(at, read));
            at += read;
        }
        if (matcher.answers() != exchanges) {
            state.SkipWithError("the session's replies were not all matched");
            break;
        }
        benchmark::DoNotOptimize(matcher.answers());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(session.stream.size()));
    state.counters["stream_bytes"] = static_cast<double>(session.stream.size());
}

void BM_VorrinSession(benchmark::State& state) {
    RunSession(state, family::kVorrin, VorrinCycle(), 1);
}
void BM_OstrelSession(benchmark::State& state) {
    RunSession(state, family::kOstrelMkIV, OstrelCycle(), 3);
}
void BM_ZembaSession(benchmark::State& state) {
    RunSession(state, family::kZemba, ZembaCycle(), 3);
}

BENCHMARK(BM_VorrinSession)->Arg(2000)->Arg(4000);
BENCHMARK(BM_OstrelSession)->Arg(2000)->Arg(4000);
BENCHMARK(BM_ZembaSession)->Arg(2000)->Arg(4000);

// Worst case: a Vorrin receiver that chatters without ever sending "OK\r", one byte per read, a
// line end now and then, until the run-away cut-off ends the command. With the memo each byte
// is looked at a bounded number of times; the fresh variant parses the whole buffer every time.
// Both parse the buffer in place, so that only the parser's own work is measured.
void ChatterUntilCutOff(benchmark::State& state, bool withMemo) {
    std::string chatter;
    while (chatter.size() < 4096) {
        chatter +=
            (chatter.size() % 100 == 99) ? '\r' : static_cast<char>('a' + chatter.size() % 26);
    }
    for (auto _ : state) {
        CVrnCmd cmd(family::kVorrin, vorrin::kTemperature);
        CBinaryData buffer;
        ParseMemo memo;
        ReplyResult last = ReplyIncomplete;
        for (const char byte : chatter) {
            buffer.AppendByte(static_cast<std::uint8_t>(byte));
            last = withMemo ? ParseReply(cmd, buffer, memo).result : ParseReply(cmd, buffer).result;
        }
        if (last != ReplyFailed) state.SkipWithError("the chatter was not cut off");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(chatter.size()));
}

void BM_VorrinChatterWithMemo(benchmark::State& state) {
    ChatterUntilCutOff(state, true);
}
void BM_VorrinChatterFreshEachByte(benchmark::State& state) {
    ChatterUntilCutOff(state, false);
}
BENCHMARK(BM_VorrinChatterWithMemo);
BENCHMARK(BM_VorrinChatterFreshEachByte);

// An Ostrel sentence whose line end never comes, one byte per read: the sentence is not scanned
// again from its "$" for every byte.
void BM_OstrelEndlessSentence(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        CVrnCmd cmd(family::kOstrelMkIV, ostrel::kChannelSelectionMkIV);
        CBinaryData buffer = CBinaryData::FromText("$PRPS,DDD,");
        ParseMemo memo;
        for (std::size_t i = 0; i < length; ++i) {
            buffer.AppendByte('7');
            const ParseOutcome outcome = ParseReply(cmd, buffer, memo);
            benchmark::DoNotOptimize(outcome.result);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_OstrelEndlessSentence)->Arg(1 << 16)->Arg(1 << 17);

}  // namespace
