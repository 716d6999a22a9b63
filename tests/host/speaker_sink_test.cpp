/*
 * Checks how one set of speaker sinks passes events on, first with fakes that write to a shared
 * log, then with a real trace and WAV file. Because the fakes share one log, its order shows both
 * who heard an event and in what sequence. Each test plays first and finishes last, and the files
 * are read only after that.
 */
#include "host/speaker_sink.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/course_builder.h"

namespace docenta::host {
namespace {

class Recording : public SpeakerSink {
 public:
  Recording(std::vector<std::string>& log, std::string name, bool fail)
      : log_(log), name_(std::move(name)), fail_(fail) {}
  void Play(std::int64_t t_ms, const SpeakerEvent& event) override {
    log_.push_back(name_ + " play " + std::to_string(t_ms) + " " + std::to_string(event.hz));
  }
  void Bell(std::int64_t t_ms) override { log_.push_back(name_ + " bell " + std::to_string(t_ms)); }
  void Finish(std::int64_t end_ms) override {
    // Logged before the throw, so a failing sink still leaves its finish line for the test to
    // compare.
    log_.push_back(name_ + " finish " + std::to_string(end_ms));
    if (fail_) throw std::runtime_error("cannot write " + name_);
  }

 private:
  // Held by reference, so the log must outlive the sinks.
  std::vector<std::string>& log_;
  std::string name_;
  bool fail_;
};

TEST(SpeakerSinks, EverySinkHearsEveryEventAndIsFinishedEvenAfterAnotherFails) {
  std::vector<std::string> log;
  SpeakerSinks sinks("", "");
  EXPECT_EQ(sinks.trace(), nullptr);
  sinks.Add(std::make_unique<Recording>(log, "wav", /*fail=*/true));
  sinks.Add(std::make_unique<Recording>(log, "device", /*fail=*/false));
  sinks.Play(10, {SpeakerEvent::Kind::Tone, 440, {}});
  sinks.Bell(20);
  try {
    sinks.Finish(30);
    ADD_FAILURE() << "the failure to finish was swallowed";
  } catch (const std::runtime_error& e) {
    // The first sink's error reaches the caller, although the second is finished too.
    EXPECT_EQ(std::string(e.what()), "cannot write wav");
  }
  // A repeated finish of the wav fake would throw here, outside the try.
  sinks.Finish(40);  // once only
  EXPECT_EQ(log, (std::vector<std::string>{"wav play 10 440", "device play 10 440", "wav bell 20",
                                           "device bell 20", "wav finish 30", "device finish 30"}));
}

TEST(SpeakerSinks, OpensTheTraceAndTheWavFileTheHostIsGiven) {
  testing::CourseDir dir;
  SpeakerSinks sinks(dir.path() + "/t.jsonl", dir.path() + "/s.wav");
  ASSERT_NE(sinks.trace(), nullptr);
  sinks.Play(5, {SpeakerEvent::Kind::Tone, 800, {}});
  // The end time sets the WAV length: 100 ms gives 4410 two-byte samples, 8820 bytes.
  sinks.Finish(100);
  EXPECT_EQ(dir.Read("t.jsonl"), "{\"t\":5,\"ev\":\"tone\",\"hz\":800}\n");
  // 100 ms at 44100 Hz after a 44-byte header.
  EXPECT_EQ(dir.Read("s.wav").size(), 44u + 2u * 4410u);
  EXPECT_THROW(SpeakerSinks(dir.path() + "/no/t.jsonl", ""), std::invalid_argument);
}

}  // namespace
}  // namespace docenta::host
