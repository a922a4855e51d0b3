#include "ImportSummary.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

namespace hosts {

namespace {

using Counts = std::map<std::string, int64_t, std::less<>>;

bool IsControl(char c) {
  return (c >= 0 && c < 0x20) || c == 0x7f;
}

void CountRecord(std::string_view line, Counts& counts) {
  // Blanks and control bytes around a record are none of its text (a CR before the line break,
  // the padding at the end of an SDR book).
  const auto isSpace = [](char c) { return c == ' ' || IsControl(c); };
  while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
  while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
  if (line.empty()) return;
  // A note's text is free: its type is its two dashes, whatever follows them.
  std::string_view type = "--";
  if (!line.starts_with(type)) {
    const size_t comma = line.find(',');
    type = line.substr(0, comma != std::string_view::npos ? comma : 4);
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back())))
      type.remove_suffix(1);
  }
  // The summary is printable text: a control byte is left out, and any other byte that is no
  // ASCII character shows as '?'.
  if (std::any_of(type.begin(), type.end(), [](char c) { return c < 0x20 || c > 0x7e; })) {
    std::string shown;
    for (char c : type)
      if (!IsControl(c)) shown += c < 0x20 || c > 0x7e ? '?' : c;
    if (!shown.empty()) ++counts[shown];
    return;
  }
  auto found = counts.find(type);
  if (found == counts.end()) found = counts.emplace(std::string(type), 0).first;
  ++found->second;
}

// A line reference ("Line: 12", "Line No: 12", spaces after the colon, at most 18 digits taken):
// its length from `at` and its number, or a length of 0 where none begins there.
struct LineReference {
  size_t length = 0;
  int64_t number = 0;
};

LineReference LineReferenceAt(std::string_view text, size_t at) {
  std::string_view rest = text.substr(at);
  if (!rest.starts_with("Line")) return {};
  rest.remove_prefix(4);
  if (rest.starts_with(" No:"))
    rest.remove_prefix(4);
  else if (rest.starts_with(':'))
    rest.remove_prefix(1);
  else
    return {};
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  constexpr size_t kMostDigits = 18;
  LineReference reference;
  size_t digits = 0;
  for (; digits < kMostDigits && digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9';
       ++digits)
    reference.number = reference.number * 10 + (rest[digits] - '0');
  if (digits == 0) return {};
  reference.length = text.size() - at - rest.size() + digits;
  return reference;
}

// Calls `found(at, reference)` for each line reference in order, each searched after the last.
template <class Found>
void ForEachLineReference(std::string_view text, Found&& found) {
  for (size_t at = text.find("Line"); at != std::string_view::npos;) {
    const LineReference reference = LineReferenceAt(text, at);
    if (reference.length == 0) {
      at = text.find("Line", at + 1);
      continue;
    }
    if (!found(at, reference)) return;
    at = text.find("Line", at + reference.length);
  }
}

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

// The text with each line reference's number left out, and with `maskWords` each word with
// digits: what messages of one group share (with), or those that differ in their lines alone.
std::string KeyOf(std::string_view text, bool maskWords) {
  std::string key;
  auto append = [&](std::string_view part) {
    if (!maskWords) return static_cast<void>(key.append(part));
    ForEachWord(
        part, [&](std::string_view word) { key.append(HasDigit(word) ? "#" : word); },
        [&] { key += ' '; });
  };
  size_t from = 0;
  ForEachLineReference(text, [&](size_t at, const LineReference& reference) {
    append(text.substr(from, at - from));
    key.append("Line: #");
    from = at + reference.length;
    return true;
  });
  append(text.substr(from));
  return key;
}

// The first word with digits outside the line references, without the marks around it ("1093"
// of "The point 1093, ..."); "" for none.
std::string FirstNumberedWord(std::string_view text) {
  std::string first;
  size_t from = 0;
  auto search = [&](std::string_view part) {
    ForEachWord(
        part,
        [&](std::string_view word) {
          if (!first.empty() || !HasDigit(word)) return;
          constexpr std::string_view kMarks = ",.:;()'\"";
          while (!word.empty() && kMarks.find(word.back()) != std::string_view::npos)
            word.remove_suffix(1);
          while (!word.empty() && kMarks.find(word.front()) != std::string_view::npos)
            word.remove_prefix(1);
          first = word;
        },
        [] {});
  };
  ForEachLineReference(text, [&](size_t at, const LineReference& reference) {
    search(text.substr(from, at - from));
    from = at + reference.length;
    return first.empty();
  });
  if (first.empty() && from <= text.size()) search(text.substr(from));
  return first;
}

}  // namespace

std::map<std::string, int64_t> RecordsByType(const std::string& path) {
  Counts counts;
  std::ifstream file(path, std::ios::binary);
  // Read in blocks rather than by line: a book of a hundred MB is read again here.
  constexpr size_t kBlock = size_t{1} << 20;
  std::string text;
  size_t done = 0;
  // A UTF-8 byte order mark says how the book is written, and is no part of its first record.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  for (bool first = true;; first = false) {
    const size_t kept = text.size() - done;
    text.erase(0, done);
    text.resize(kept + kBlock);
    file.read(text.data() + kept, static_cast<std::streamsize>(kBlock));
    text.resize(kept + static_cast<size_t>(file.gcount()));
    done = first && text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    for (size_t end; (end = text.find('\n', done)) != std::string::npos; done = end + 1)
      CountRecord(std::string_view(text).substr(done, end - done), counts);
    if (!file) break;
  }
  if (done < text.size()) CountRecord(std::string_view(text).substr(done), counts);
  return {counts.begin(), counts.end()};
}

void ProblemGroups::Add(LoggedProblem problem) {
  ++count_;
  const std::optional<int64_t> line = problem.line;
  const std::string key = KeyOf(problem.text, true);
  const size_t hash = std::hash<std::string>()(key) ^ static_cast<size_t>(problem.level);
  size_t at = groups_.size();
  for (auto [found, end] = byKey_.equal_range(hash); found != end; ++found) {
    const LoggedProblem& first = groups_[found->second].first;
    if (first.level == problem.level && KeyOf(first.text, true) == key) {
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
    groups_.push_back({std::move(problem), {}, {}, false, 0});
  } else if (ProblemGroup& group = groups_[at];
             !group.moreNames && KeyOf(problem.text, false) != KeyOf(group.first.text, false)) {
    // The group differs in more than its lines: it is told with the words that tell its
    // messages apart.
    if (group.names.empty()) group.names.push_back(FirstNumberedWord(group.first.text));
    std::string name = FirstNumberedWord(problem.text);
    if (std::find(group.names.begin(), group.names.end(), name) == group.names.end()) {
      if (group.names.size() < ProblemGroup::kShownLines)
        group.names.push_back(std::move(name));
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
    text += "; the first";
  }
  std::string shown = group.lines.empty() ? WithoutFailureCode(group.first.text)
                                          : TextAfterItsLines(group.first.text);
  if (shown.size() > longest) {
    const size_t space = shown.rfind(' ', longest);
    shown.resize(space != std::string::npos && space > 0 ? space : longest);
    shown += " ...";
  }
  return text + ": " + shown;
}

std::optional<int64_t> NamedLine(const std::string& text) {
  std::optional<int64_t> line;
  ForEachLineReference(text, [&](size_t, const LineReference& reference) {
    line = reference.number;
    return false;
  });
  return line;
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

std::string TextAfterItsLines(const std::string& text) {
  std::string shown = WithoutFailureCode(text);
  ForEachLineReference(shown, [&](size_t at, const LineReference& reference) {
    size_t end = at + reference.length;
    if (end < shown.size() && (shown[end] == ',' || shown[end] == '.' || shown[end] == ':')) ++end;
    while (end < shown.size() && shown[end] == ' ') ++end;
    // "Line No: 9 might be corrupted." reads on as "The line might be corrupted."
    const bool leads = shown.find_first_not_of(' ') == at;
    const bool goesOn = end < shown.size() && std::islower(static_cast<unsigned char>(shown[end]));
    shown.replace(at, end - at, leads && goesOn ? "The line " : "");
    return false;
  });
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

}  // namespace hosts
