#include "ImportSummary.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace hosts {

namespace {

bool HasDigit(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Calls `found(word)` for each word (a run of characters between spaces) of `text`, and
// `space()` for each space, in order.
template <class Word, class Space>
void ForEachWord(std::string_view text, Word&& found, Space&& space) {
  for (size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      space();
      ++at;
      continue;
    }
    const size_t end = std::min(text.find(' ', at), text.size());
    found(text.substr(at, end - at));
    at = end;
  }
}

// The text with each word with digits and the point it is about (`point`) masked: what messages
// of one group share.
std::string KeyOf(std::string_view text, std::string_view point) {
  std::string key;
  ForEachWord(
      text,
      [&](std::string_view word) {
        std::string_view bare = word;
        while (!bare.empty() && (bare.back() == ',' || bare.back() == ':' || bare.back() == ';'))
          bare.remove_suffix(1);
        key.append(HasDigit(word) || (!point.empty() && bare == point) ? "#" : word);
      },
      [&] { key += ' '; });
  return key;
}

}  // namespace

void ProblemGroups::Add(LoggedProblem problem) {
  ++count_;
  const std::optional<int64_t> line = problem.line;
  const std::string key = KeyOf(problem.text, problem.point);
  const size_t hash = std::hash<std::string>()(key) ^ static_cast<size_t>(problem.level);
  size_t at = groups_.size();
  for (auto [found, end] = byKey_.equal_range(hash); found != end; ++found) {
    const LoggedProblem& first = groups_[found->second].first;
    if (first.level == problem.level && KeyOf(first.text, first.point) == key) {
      at = found->second;
      break;
    }
  }
  if (at == groups_.size()) {
    if (groups_.size() >= kMostGroups) {
      ++ungrouped_;
      return;
    }
    byKey_.emplace(hash, at);
    groups_.push_back({std::move(problem), {}, {}, false, false, 0});
  } else if (ProblemGroup& group = groups_[at]; problem.text != group.first.text) {
    // The group differs in more than its lines: it is told with the points its messages are
    // about.
    if (!group.differ && !group.first.point.empty()) group.names.push_back(group.first.point);
    group.differ = true;
    if (!problem.point.empty() && !group.moreNames &&
        std::find(group.names.begin(), group.names.end(), problem.point) == group.names.end()) {
      if (group.names.size() < ProblemGroup::kShownLines)
        group.names.push_back(std::move(problem.point));
      else
        group.moreNames = true;
    }
  }
  ProblemGroup& group = groups_[at];
  ++group.count;
  if (line && group.lines.size() < ProblemGroup::kShownLines) group.lines.push_back(*line);
}

std::string GroupText(const ProblemGroup& group, size_t longest) {
  // A repeated message is counted first, so that "46" needs no adding up of the lines shown.
  const char* kind = group.first.level == 1 ? "warning" : "error";
  std::string text =
      group.count > 1 ? std::to_string(group.count) + " " + kind + "s" : std::string(kind);
  if (group.lines.size() == 1 && group.count == 1) {
    text += " at line " + std::to_string(group.lines.front());
  } else if (!group.lines.empty()) {
    text += " at lines";
    for (size_t i = 0; i < group.lines.size(); ++i)
      text += (i ? ", " : " ") + std::to_string(group.lines[i]);
    const int64_t more = group.count - static_cast<int64_t>(group.lines.size());
    if (more > 0) text += " and " + std::to_string(more) + " more";
  }
  if (!group.names.empty()) {
    text += ", of";
    for (size_t i = 0; i < group.names.size(); ++i) text += (i ? ", " : " ") + group.names[i];
    if (group.moreNames) text += " and others";
  }
  if (group.differ) text += "; the first";
  std::string shown = WithoutFailureCode(group.first.text);
  if (shown.size() > longest) {
    const size_t space = shown.rfind(' ', longest);
    shown.resize(space != std::string::npos && space > 0 ? space : longest);
    shown += " ...";
  }
  return text + ": " + shown;
}

std::string WithoutFailureCode(std::string text) {
  // E_FAIL says only that something failed, which the text says already (some texts write it
  // with a leading zero).
  constexpr std::string_view kCode = " Error: 0x";
  const size_t at = text.rfind(kCode);
  if (at == std::string::npos) return text;
  std::string code = text.substr(at + kCode.size());
  code.erase(0, code.find_first_not_of('0'));
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (code == "80004005") text.resize(at);
  return text;
}

}  // namespace hosts
