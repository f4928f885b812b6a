/*
 * Builds one flat list of runs from every capture and mode, so that a single RunPrograms call can
 * spread all of them over its parallel slots. Outcomes come back in list order and return to their
 * capture through a second list of the same length. PlaysInGroup keeps the results in statics, so
 * later tests of the process read them without starting anything.
 */
#include "capture_plays.h"

#include <set>

std::map<std::string, CapturePlays> PlayCaptures(const std::vector<std::pair<std::string, std::string>>& captures,
                                                 const std::vector<PlayMode>& modes, int parallel, DWORD timeoutMs) {
  std::map<std::string, CapturePlays> plays;
  std::vector<ProgramRun> runs;
  // runOf[k] owns runs[k], so a failed copy must skip both. The pointers stay good while `plays`
  // grows, because a std::map does not move its elements.
  std::vector<CapturePlays*> runOf;
  for (const auto& capture : captures) {
    CapturePlays& mine = plays[capture.first];
    for (const PlayMode& mode : modes) {
      mine.folders.emplace_back(new TempFolder(capture.first + "_korvel"));
      const std::string& folder = mine.folders.back()->path();
      if (!CopyStreamFiles(capture.second, folder)) continue;
      runs.push_back({mode.program, folder, mode.options});
      runOf.push_back(&mine);
    }
  }
  const std::vector<RunOutcome> outcomes = RunPrograms(runs, parallel, timeoutMs);
  for (size_t k = 0; k < outcomes.size(); ++k) runOf[k]->outcomes.push_back(outcomes[k]);
  return plays;
}

const CapturePlays& PlaysInGroup(const std::string& group, const std::string& name,
                                 const std::function<std::vector<std::pair<std::string, std::string>>()>& groupCaptures,
                                 const std::vector<PlayMode>& modes, int parallel, DWORD timeoutMs) {
  static std::map<std::string, CapturePlays> plays;
  static std::set<std::string> groupsPlayed;
  // insert reports true only for a new group, so groupCaptures is not called again for a group
  // already played.
  if (groupsPlayed.insert(group).second)
    for (auto& played : PlayCaptures(groupCaptures(), modes, parallel, timeoutMs))
      plays[played.first] = std::move(played.second);
  return plays[name];
}
