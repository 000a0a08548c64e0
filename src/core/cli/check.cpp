/*
 * Finds what in a settings file the platform's reader would take otherwise than the file seems to
 * say, with one function per rule, run in the order of the kRules table. CheckDocument builds a
 * CheckedFile once, holding the document, its entries and the eight page descriptions. Every rule
 * reads that shared state and appends to one problem list. The list is then stably sorted by line,
 * so problems on one line keep the table's order and problems with no line come last. RunCheck
 * loads each named file, prints its formatted problems and folds all files into one exit status.
 */
#include "core/cli/check.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "core/cli/catalogue.h"
#include "core/cli/document.h"
#include "core/downloads/download_address.h"
#include "core/downloads/download_tasks.h"
#include "core/pages/protection/extension_list.h"
#include "core/settings/gbk.h"
#include "core/settings/page_list.h"
#include "core/settings/profile_session.h"
#include "core/settings/value_codec.h"
#include "core/settings/whole_number.h"

namespace nuv::cli {
namespace {

// The shared input of every rule. doc is held by reference, so the document must outlive this
// object; entries and pages are computed once in CheckDocument, so the rules do not rebuild them.
struct CheckedFile {
  const ProfileDocument& doc;
  std::vector<ProfileDocument::Entry> entries;
  std::vector<PageSpec> pages;

  // The line that reads of `key` reach; 0 when none.
  std::size_t LineOf(std::string_view section, std::string_view key) const {
    // Section and key match without regard to case, and only seen key lines count, so a shadowed
    // duplicate never lends its line. The 0 for a key not in the file sorts that problem last.
    for (const auto& entry : entries) {
      if (entry.seen && !entry.is_section && entry.section && gbk::EqualsIgnoreCase(*entry.section, section) &&
          gbk::EqualsIgnoreCase(entry.key, key)) {
        return entry.line;
      }
    }
    return 0;
  }
  // Builds a problem for a key named by the catalogue or a constant rather than found as a file
  // line; the line is looked up.
  Problem At(std::string_view section, std::string_view key, std::string what) const {
    return {std::string(section), std::string(key), LineOf(section, key), std::move(what)};
  }
};

using Problems = std::vector<Problem>;

std::string Q(std::string_view gbk) { return Quoted(gbk); }

// A page list that names other pages than it seems to: a character that
// ends it with more after it, a repeated page, more than nine characters.
void CheckPageList(const CheckedFile& file, Problems& out) {
  const auto stored = StoredValue(file.doc, kPageListSection, kPageListKey);
  if (!stored) return;
  const std::string_view list = *stored;
  // Only the first kPageListMaxChars characters are scanned. For "12x3", the scan stops at i=2 on
  // "x", and since more follows, it reports that "3" names no page.
  const std::string_view kept = list.substr(0, std::min(list.size(), kPageListMaxChars));
  auto problem = [&](std::string what) { out.push_back(file.At(kPageListSection, kPageListKey, std::move(what))); };
  std::string seen;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const char c = kept[i];
    if (c < '1' || c > '8') {
      if (i + 1 < list.size()) {
        problem(Q(list.substr(i, 1)) + " ends the page list: " + Q(list.substr(i + 1)) + " after it names no page");
      }
      // Returning here also skips the length report below, because the list already ended before
      // the cut.
      return;
    }
    // For "121", the second "1" reports that page 1 is named twice. Each repeat is still appended,
    // so a third "1" reports again.
    if (seen.find(c) != std::string::npos) problem(std::string("page ") + c + " is named twice");
    seen += c;
  }
  if (list.size() > kPageListMaxChars) {
    problem("only the first " + std::to_string(kPageListMaxChars) +
            " characters count: " + Q(list.substr(kPageListMaxChars)) + " is ignored");
  }
}

// Kinds whose stored value is a number. Text and the three list kinds fall to their own rules or
// to none.
bool IsNumberKind(KeyKind kind) {
  switch (kind) {
    case KeyKind::kCheck:
    case KeyKind::kRadio1:
    case KeyKind::kIndex:
    case KeyKind::kNumber:
    case KeyKind::kLanguage:
    case KeyKind::kTimerKind:
    case KeyKind::kTimerNumber:
    case KeyKind::kWeekday:
      return true;
    default:
      return false;
  }
}

bool IsWeekdayName(const KeyInfo& info, std::string_view stored) {
  // The dialog takes a stored name for the first weekday it begins.
  for (std::string_view name : info.choices) {
    // A choice that cannot be converted to GBK matches nothing. The stored text only has to be a
    // case-insensitive start of a name.
    if (auto gbk = gbk::FromUtf8(name); gbk && gbk::StartsWithIgnoreCase(*gbk, stored)) return true;
  }
  return false;
}

// Numbers that are no whole number, or outside what the window can show.
void CheckRanges(const CheckedFile& file, Problems& out) {
  for (const PageSpec& page : file.pages) {
    for (const KeyInfo& info : page.keys) {
      if (!IsNumberKind(info.kind)) continue;
      const auto stored = StoredValue(file.doc, info.section, info.key);
      // An empty value shows as the key's empty_value, so it is not checked here.
      if (!stored || stored->empty()) continue;
      const std::optional<int> number = ParseWholeNumber(*stored);
      if (!number) {
        // Only a weekday may be stored as text, and only when some weekday name begins with it.
        // Any other text is reported with the number LeadingNumber makes of it.
        if (info.kind == KeyKind::kWeekday && IsWeekdayName(info, *stored)) continue;
        out.push_back(
            file.At(info.section, info.key,
                    Q(*stored) + " is no whole number: it reads as " + std::to_string(LeadingNumber(*stored))));
      } else if (info.max >= info.min && (*number < info.min || *number > info.max)) {
        out.push_back(file.At(info.section, info.key,
                              std::to_string(*number) + " is outside " + std::to_string(info.min) + ".." +
                                  std::to_string(info.max) + " (" + info.label + ")"));
      }
    }
  }
}

// A download list longer than the dialog keeps, or a count that disagrees
// with the stored addresses.
void CheckDownloadTasks(const CheckedFile& file, Problems& out) {
  for (const DownloadSection& section : kDownloadSections) {
    const auto count_text = StoredValue(file.doc, section.section, "DownLoadCount");
    // A missing count key is read as the empty string.
    const int count = LeadingNumber(count_text.value_or(""));
    if (count > static_cast<int>(kMaxAddedTasks)) {
      out.push_back(
          file.At(section.section, "DownLoadCount",
                  std::to_string(count) + " tasks: the dialog keeps at most " + std::to_string(kMaxAddedTasks)));
    }
    // The break keeps one problem per section, at the first gap. With a count of 2 and Url1 empty,
    // Url1 is named even when Url0 holds an address.
    for (int i = 0; i < count; ++i) {
      const std::string key = "Url" + std::to_string(i);
      if (StoredValue(file.doc, section.section, key).value_or("").empty()) {
        out.push_back(
            file.At(section.section, "DownLoadCount",
                    "the count is " + std::to_string(count) + " but " + key + " is empty: the transfer stops there"));
        break;
      }
    }
    for (const auto& entry : file.entries) {
      if (!entry.seen || entry.is_section || !entry.section ||
          !gbk::EqualsIgnoreCase(*entry.section, section.section)) {
        continue;
      }
      const std::string_view key = entry.key;
      // Keeps only keys made of "Url" and one or more digits, in any case, so "Url", "UrlX" and
      // "Url1a" are passed over.
      if (!gbk::StartsWithIgnoreCase(key, "Url") || key.size() == 3 ||
          key.substr(3).find_first_not_of("0123456789") != std::string_view::npos) {
        continue;
      }
      const int position = LeadingNumber(key.substr(3));
      // With a count of 2, a nonempty Url2 or Url10 is reported at its own line; an empty one is
      // not.
      if (position >= count && !entry.value.value_or("").empty()) {
        out.push_back({entry.section, entry.key, entry.line,
                       "lies past the count " + std::to_string(count) + ": no read reaches it"});
      }
    }
  }
}

// Extension lists that would not load back as they are written.
void CheckExtLists(const CheckedFile& file, Problems& out) {
  for (const ExtListVariant& variant : kExtListVariants) {
    const auto stored = StoredValue(file.doc, kExtListSection, variant.key);
    if (!stored || stored->empty()) continue;
    const std::string_view list = *stored;
    auto problem = [&](std::string what) { out.push_back(file.At(kExtListSection, variant.key, std::move(what))); };
    // A list of kExtListBuffer - 1 bytes still fits, so only longer lists are cut.
    if (list.size() > kExtListBuffer - 1) {
      problem(std::to_string(list.size()) + " bytes: every read keeps the first " + std::to_string(kExtListBuffer - 1));
    }
    // Items run from a "." to a closing "#". The first and last of either sign bound the part of
    // the text that can belong to items.
    const std::size_t first = list.find_first_of(".#");
    const std::size_t last = list.find_last_of(".#");
    // Records that a sharper problem was already given. The vaguer round-trip report at the end is
    // then made only for lists that fail in no other named way.
    bool named = false;
    // With no sign at all, first is npos and the whole list is quoted as belonging to no item.
    if (first == std::string_view::npos || first > 0) {
      problem(Q(list.substr(0, first)) + " before the first \".\" belongs to no item");
      named = true;
    }
    // The last sign must be a "#" that ends the text. For ".txt#.doc", the last sign is the "." at
    // 5, so ".doc" is quoted; for ".txt#x", "x" is quoted.
    if (last != std::string_view::npos && (list[last] != '#' || last + 1 < list.size())) {
      problem("no closing \"#\": " + Q(list.substr(list[last] == '#' ? last + 1 : last)) + " belongs to no item");
      named = true;
    }
    const std::vector<std::string> items = ParseExtList(list);
    for (const std::string& item : items) {
      if (item.front() != '.') {
        problem("item " + Q(item) + " has no leading \".\"");
        named = true;
      }
    }
    // Reformatting the parsed items must give back the stored bytes exactly.
    if (!named && FormatExtList(items) != list) problem("does not load back as written");
  }
}

// Texts longer than every read keeps.
void CheckLongTexts(const CheckedFile& file, Problems& out) {
  for (const auto& entry : file.entries) {
    // Only values of kValueBuffer bytes or more are cut by a read. Lines without "=" have no value
    // and are skipped.
    if (!entry.seen || !entry.value || entry.value->size() < kValueBuffer) continue;
    // Extension lists have their own larger buffer and are measured by CheckExtLists.
    if (IsExtListKey(entry.section.value_or(""), entry.key)) continue;
    out.push_back({entry.section, entry.key, entry.line,
                   std::to_string(entry.value->size()) + " bytes: every read keeps the first " +
                       std::to_string(kValueBuffer - 1)});
  }
}

// Bytes the suite's programs cannot read as GBK text.
void CheckGbk(const CheckedFile& file, Problems& out) {
  for (const auto& entry : file.entries) {
    // A section line tests the section name and a key line tests its key. Every line counts,
    // whether reads reach it or not.
    std::string_view what = entry.is_section ? std::string_view(*entry.section) : std::string_view(entry.key);
    if (!IsGbk(what)) {
      out.push_back({entry.section, entry.key, entry.line, "the name holds bytes that are no GBK: " + Q(what)});
    }
    if (entry.value && !IsGbk(*entry.value)) {
      // For a secret key, only the fact that its bytes are not GBK is printed, never the value.
      const bool secret = IsSecretKey(entry.section.value_or(""), entry.key);
      out.push_back({entry.section, entry.key, entry.line,
                     "holds bytes that are no GBK" + (secret ? std::string() : ": " + Q(*entry.value))});
    }
  }
}

// Lines that reads never reach, or reach without a value.
void CheckUnseenLines(const CheckedFile& file, Problems& out) {
  for (const auto& entry : file.entries) {
    const std::string at = "line " + std::to_string(entry.line) + ": ";
    // An unseen section line leaves every key under it unread. Its problem has an empty key, so it
    // prints as the section alone.
    if (entry.is_section) {
      if (!entry.seen)
        out.push_back({entry.section, "", entry.line, at + "repeats an earlier section: no key under it is read"});
    } else if (!entry.section) {
      out.push_back({entry.section, entry.key, entry.line, at + "before the first section: never read"});
    } else if (!entry.seen) {
      out.push_back(
          {entry.section, entry.key, entry.line, at + "shadowed by an earlier line of that name: never read"});
    } else if (!entry.value) {
      out.push_back({entry.section, entry.key, entry.line,
                     at + "no \"=\": reads give the default and skip any later line of that name"});
    }
  }
}

// One rule: its name and the function that appends its problems.
struct Rule {
  std::string_view name;
  void (*run)(const CheckedFile&, Problems&);
};

// Problems on the same line print in this order, because the sort below is stable.
constexpr Rule kRules[] = {
    {"page list", CheckPageList},       {"ranges", CheckRanges},        {"download tasks", CheckDownloadTasks},
    {"extension lists", CheckExtLists}, {"long texts", CheckLongTexts}, {"GBK", CheckGbk},
    {"unseen lines", CheckUnseenLines},
};

}  // namespace

std::vector<Problem> CheckDocument(const ProfileDocument& doc) {
  CheckedFile file{doc, doc.Entries(), {}};
  for (int digit = 1; digit <= kPageCount; ++digit) file.pages.push_back(DescribePage(digit, doc));
  Problems problems;
  for (const Rule& rule : kRules) rule.run(file, problems);
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    return (a.line ? a.line : SIZE_MAX) < (b.line ? b.line : SIZE_MAX);
  });
  return problems;
}

std::string FormatProblem(const std::string& file, const Problem& problem) {
  std::string line = file + ": ";
  line += problem.section ? "[" + DisplayText(*problem.section) + "]" : std::string("(before any section)");
  // A whole-section problem has an empty key and prints without one.
  if (!problem.key.empty()) line += " " + DisplayText(problem.key);
  return line + ": " + problem.what;
}

int RunCheck(std::span<const std::string> files, TextSink& out, TextSink& err) {
  bool unreadable = false, found = false;
  for (const std::string& path : files) {
    auto loaded = LoadDocument(path);
    if (auto* error = std::get_if<FileError>(&loaded)) {
      err << "nuvconf: " << error->Message() << "\n";
      unreadable = true;
      // An unreadable file does not stop the run; the remaining files are still checked.
      continue;
    }
    for (const Problem& problem : CheckDocument(std::get<ProfileDocument>(loaded))) {
      out << FormatProblem(path, problem) << "\n";
      found = true;
    }
  }
  // 2 outranks 1, so one unreadable file gives 2 even when another file has problems.
  return unreadable ? 2 : found ? 1 : 0;
}

}  // namespace nuv::cli
