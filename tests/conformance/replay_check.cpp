// conformance_replay.exe FOLDER [SECONDS]: replays the capture in FOLDER with a real Korvel
// process in benchmark mode, answering its boxes as a user would, and judges how it ended.
//
// A capture is the record of a program that ran to its end, so its replay must go on as far as
// the streams can be followed: it must never crash, never abort inside the runtime (a released
// object used again makes Wine's d3d9 assert), never hang, and must exit with 0. It may stop
// with "Error During Stream Playback" only at a call that the capture recorded without its data
// (and named in "rbq_errors.txt"): Drimmon's listing tells where the first such record lies, and
// the frames that "benchmark.csv" counts must be those that end before it.
//
// Prints what happened and a last line "verdict: ok ..." or "verdict: FAIL ..."; the exit code
// is 0 for ok, 1 for FAIL, 2 when the folder holds no capture.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "program_runs.h"
#include "records/command_codes.h"
#include "test_files.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The method that a listing line calls: "lpD3DDev9_4->DrawIndexedPrimitiveUP()" names
// "DrawIndexedPrimitiveUP".
std::string MethodOf(const std::string& line) {
  const size_t arrow = line.find("->");
  if (arrow == std::string::npos) return "";
  const size_t open = line.find('(', arrow);
  return line.substr(arrow + 2, open == std::string::npos ? std::string::npos : open - arrow - 2);
}

// The line of the capture's log that names `method` as recorded without its data; empty when
// there is none. DrawTriPatch has always been logged under the name DeleteTriPatch.
std::string LoggedAsUnimplemented(const std::string& folder, const std::string& method) {
  const std::string logged = method == "DrawTriPatch" ? "DeleteTriPatch" : method;
  for (const std::string& line : TextLines(ReadWholeFile(folder + "\\rbq_errors.txt")))
    if (EndsWith(line, "::" + logged + ": Unimplemented")) return line;
  return "";
}

// The codes that the capture records without their data (README), which end a replay. A
// GetSwapChain is logged too, but hands out the runtime's own swap chain, and its record stands.
bool RecordedWithoutData(int code, bool direct3D9) {
  switch (code) {
    case CmdCreateAdditionalSwapChain:
    case CmdDrawIndexedPrimitiveUP:
    case CmdDrawRectPatch:
    case CmdDrawTriPatch:
    case CmdDeletePatch: return true;
    case CmdGetInfo: return !direct3D9;
    case CmdColorFill:
    case CmdProcessVertices16:
    case CmdProcessVertices32: return direct3D9;
    default: return false;
  }
}

// What Drimmon's listing says of the stream: every record is a line "CODE: text" (continuation
// lines of a record start with a tab).
struct ListedStream {
  bool listed = false;
  int frameEnds = 0;                 // frame-end records on object 0, in the whole stream
  int frameEndsBeforeFirstStop = -1;  // those before the first record recorded without its data
  std::string firstStop;             // that record's line, empty when there is none
};

ListedStream ReadListing(const std::string& listing) {
  ListedStream s;
  for (const std::string& line : TextLines(listing)) {
    if (line.empty() || line[0] == '\t') continue;
    char* end = nullptr;
    const long code = std::strtol(line.c_str(), &end, 10);
    if (end == line.c_str() || *end != ':') continue;
    s.listed = true;
    const std::string text = end + 1;
    if (code == GlobalCmdFrameEnd) ++s.frameEnds;
    const bool onDevice = Contains(text, "Dev8_") || Contains(text, "Dev9_");
    if (s.firstStop.empty() && onDevice && RecordedWithoutData(static_cast<int>(code), Contains(text, "Dev9_"))) {
      s.firstStop = line;
      s.frameEndsBeforeFirstStop = s.frameEnds;
    }
  }
  return s;
}

// The frames of "benchmark.csv": the count in its totals row, -1 when it has none.
int BenchmarkFrames(const std::string& folder) {
  const std::vector<std::string> lines = TextLines(ReadWholeFile(folder + "\\benchmark.csv"));
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "Totals") return std::atoi(lines[i + 1].c_str());
  return -1;
}

// A frame is timed from one frame end to the next.
int FramesTimedFrom(int frameEnds) { return frameEnds > 0 ? frameEnds - 1 : 0; }

std::string Verdict(const std::string& folder, const ListedStream& listed, const RunOutcome& outcome) {
  if (!outcome.started) return "FAIL Korvel did not start";
  if (outcome.hung) return "FAIL hung: still running at the time limit";
  if (Contains(outcome.output, "Assertion failed")) return "FAIL the runtime aborted on an assertion";
  if (Contains(outcome.output, "Unhandled")) return "FAIL an unhandled exception";
  if (outcome.exitCode != 0) return "FAIL exit code " + std::to_string(outcome.exitCode);
  const int frames = BenchmarkFrames(folder);
  if (frames < 0) return "FAIL no totals in benchmark.csv";
  if (!listed.listed) return "FAIL Drimmon listed nothing";
  if (outcome.boxText.empty()) {
    if (frames != FramesTimedFrom(listed.frameEnds))
      return "FAIL played without a box, but timed " + std::to_string(frames) + " of " +
             std::to_string(FramesTimedFrom(listed.frameEnds)) + " frames";
    return "ok played to its end, " + std::to_string(frames) + " frames";
  }
  if (outcome.boxText != kPlaybackErrorBox) return "FAIL box \"" + outcome.boxText + "\"";
  if (listed.firstStop.empty())
    return "FAIL \"Error During Stream Playback\", but the capture recorded no call without its data";
  const std::string logged = LoggedAsUnimplemented(folder, MethodOf(listed.firstStop));
  if (logged.empty())
    return "FAIL \"Error During Stream Playback\" at a call that \"rbq_errors.txt\" does not name:" +
           listed.firstStop.substr(listed.firstStop.find(':') + 1);
  const int expected = FramesTimedFrom(listed.frameEndsBeforeFirstStop);
  if (frames != expected)
    return "FAIL \"Error During Stream Playback\" after " + std::to_string(frames) + " frames; the first call " +
           "recorded without its data comes after " + std::to_string(expected) + ": " + listed.firstStop;
  return "ok stopped with \"Error During Stream Playback\" after " + std::to_string(frames) +
         " frames, at the first call recorded without its data:" + listed.firstStop.substr(listed.firstStop.find(':') + 1) +
         " (logged: " + logged + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: conformance_replay.exe FOLDER [SECONDS]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const DWORD seconds = argc > 2 ? static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)) : 300;
  if (!FileExists(folder + "\\comstream.rbq")) {
    std::printf("verdict: FAIL no comstream.rbq in %s\n", folder.c_str());
    return 2;
  }
  ProgramRun listing;
  listing.program = Program::Drimmon;
  listing.folder = folder;
  ProgramRun replay;
  replay.program = Program::KorvelBenchmark;
  replay.folder = folder;
  replay.outputFile = folder + "\\korvel_output.txt";
  const std::vector<RunOutcome> outcomes = RunPrograms({listing, replay}, 2, seconds * 1000);
  const ListedStream listed = ReadListing(outcomes[0].output);
  std::printf("listing: %s, %d frame ends, first call recorded without its data: %s\n", Describe(outcomes[0]).c_str(),
              listed.frameEnds, listed.firstStop.empty() ? "none" : listed.firstStop.c_str());
  std::printf("replay: %s\n", Describe(outcomes[1]).c_str());
  for (const std::string& line : TextLines(outcomes[1].output)) std::printf("output: %s\n", line.c_str());
  const std::string verdict = Verdict(folder, listed, outcomes[1]);
  std::printf("verdict: %s\n", verdict.c_str());
  return verdict.compare(0, 2, "ok") == 0 ? 0 : 1;
}
