/*
 * Builds a page-by-page view of one settings file and prints it as text or as JSON. ShowFile loads
 * the document and picks the pages to show. For each key a page describes, Show reads the stored
 * value and decodes its meaning the way the page would, and fills list kinds by loading the list
 * classes through a ProfileSession on the same path. Each problem CheckDocument reports becomes a
 * note on every setting it concerns, and the problems no setting claims go to other_problems.
 * FormatText and FormatJson only render the ShownFile; secrets are masked at render time, so the
 * ShownFile keeps the stored value.
 */
#include "core/cli/show.h"

#include <cstdio>
#include <variant>

#include "core/cli/catalogue.h"
#include "core/cli/document.h"
#include "core/downloads/download_tasks.h"
#include "core/pages/general/system_settings.h"
#include "core/pages/protection/extension_list.h"
#include "core/pages/upgrade/task_settings.h"
#include "core/pages/upgrade/timer_settings.h"
#include "core/settings/gbk.h"
#include "core/settings/page_list.h"
#include "core/settings/profile_session.h"
#include "core/settings/value_codec.h"

namespace nuv::cli {
namespace {

// Stands in for a non-empty secret value in both outputs; an empty or absent secret is printed as
// it is.
constexpr std::string_view kMask = "********";

// Names the choice at an index: -1 gives the caller's wording for nothing chosen, and an index
// inside choices gives that choice. Any other index is reported with its number, so index 5 with
// three choices gives "no button (5 names none)". The word is "item" only when choices is empty.
std::string Choice(const KeyInfo& info, int index, std::string_view none) {
  if (index == -1) return std::string(none);
  if (index >= 0 && index < static_cast<int>(info.choices.size())) return info.choices[static_cast<std::size_t>(index)];
  return "no " + std::string(info.choices.empty() ? "item" : "button") + " (" + std::to_string(index) + " names none)";
}

// Any value outside 0 to 2 reads as shown clear, so 7 gives "shown clear" rather than an error.
std::string CheckMeaning(int value) {
  switch (value) {
    case 0:
      return "clear";
    case 1:
      return "ticked";
    case 2:
      return "grey (third state)";
    default:
      return "shown clear";
  }
}

// The singular is used only for exactly one, so 0 gives "0 items".
std::string Count(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The meaning of a single value, as the page decodes it when it opens.
std::string Meaning(const KeyInfo& info, const std::optional<std::string>& stored, ProfileSession& files) {
  // A missing value decodes the same as an empty one; each kind then passes its own default to the
  // decoder.
  const std::string value = stored.value_or("");
  const bool empty = value.empty();
  switch (info.kind) {
    case KeyKind::kCheck:
      // The check box takes the key's empty_value as its default, while radio buttons pass a fixed
      // -1 and numbers a fixed 0.
      return CheckMeaning(DecodeNumber(Encoding::kCheck, value, info.empty_value));
    case KeyKind::kRadio1: {
      const int index = DecodeNumber(Encoding::kRadio1, value, -1);
      // A lone radio button reads as on or off rather than by name, and only index 0 counts as
      // chosen.
      if (info.choices.size() == 1) return index == 0 ? "chosen" : "not chosen";
      return Choice(info, index, "no button chosen");
    }
    case KeyKind::kIndex: {
      const int index = DecodeNumber(Encoding::kIndex, value, info.empty_value);
      // An index without choice names is shown as a bare position, such as "position 3".
      if (info.choices.empty()) return "position " + std::to_string(index);
      return Choice(info, index, "none chosen");
    }
    case KeyKind::kNumber:
    case KeyKind::kTimerNumber:
      return std::to_string(DecodeNumber(Encoding::kNumber, value, 0));
    case KeyKind::kLanguage:
      return Choice(info, DecodeLanguageChoice(value), "none chosen");
    case KeyKind::kTimerKind:
      return Choice(info, LeadingNumber(value), "none chosen");
    case KeyKind::kWeekday: {
      // The weekday comes from the timer settings loaded through files, not from the value decoded
      // above.
      TimerSettings timer;
      timer.Load(files);
      return Choice(info, timer.fields.weekday, "none chosen");
    }
    // A text means itself, and Show describes the lists, so these kinds fall through to the empty
    // test below.
    case KeyKind::kText:
    case KeyKind::kExtList:
    case KeyKind::kPathList:
    case KeyKind::kDownloadList:
      break;
  }
  // Only the text and list kinds reach here; a non-empty text gets an empty meaning, which
  // FormatText leaves out.
  return empty ? "empty" : "";
}

// Copies the key's description and reads the stored value from the parsed document. For list kinds
// it then replaces the meaning with a count of the entries loaded through files.
ShownSetting Show(const KeyInfo& info, const ProfileDocument& doc, ProfileSession& files) {
  ShownSetting shown;
  shown.label = info.label;
  shown.section = info.section;
  shown.key = info.key;
  shown.stored = StoredValue(doc, info.section, info.key);
  shown.hidden = info.hidden;
  shown.secret = info.secret;
  shown.meaning = Meaning(info, shown.stored, files);
  switch (info.kind) {
    case KeyKind::kExtList:
      // Only a variant whose key matches this setting is loaded; if none matches, items stays
      // empty and the meaning is "0 items".
      for (int variant = 0; variant < kExtListVariantCount; ++variant) {
        if (GetExtListVariant(variant).key != info.key) continue;
        ExtensionList list(variant);
        list.Load(files);
        for (const std::string& item : list.items()) shown.items.push_back(DisplayText(item));
      }
      shown.meaning = Count(shown.items.size(), "item", "items");
      break;
    case KeyKind::kPathList: {
      TaskSettings task;
      task.LoadSettings(files);
      for (std::size_t n = 0; n < task.paths().size(); ++n) {
        // Paths are lettered by position from 'a', the single-letter keys that Concerns accepts
        // for a path list.
        shown.items.push_back(std::string(1, static_cast<char>('a' + n)) + " = " + DisplayText(task.paths()[n]));
      }
      shown.meaning = Count(shown.items.size(), "folder", "folders");
      break;
    }
    case KeyKind::kDownloadList: {
      DownloadTasks downloads;
      // The method is the one whose section equals this setting's section; with no match, the list
      // keeps its HTTP default.
      for (const DownloadSection& section : kDownloadSections) {
        if (section.section == info.section) downloads.SetDownloadMethod(section.method);
      }
      downloads.LoadDownloadTasks(files);
      for (const DownloadTask& task : downloads.tasks()) shown.items.push_back(DisplayText(task.address));
      shown.meaning = Count(shown.items.size(), "task", "tasks");
      break;
    }
    default:
      break;
  }
  return shown;
}

// Whether a problem is about this setting: its key, or any key of its list.
bool Concerns(const ShownSetting& setting, const Problem& problem, KeyKind kind) {
  // A problem without a section never concerns a setting. Within the same section, compared
  // without letter case, any non-empty key counts for a download list, whose Url and Sav keys all
  // live in one section. Any single lowercase letter counts for a path list.
  if (!problem.section || !gbk::EqualsIgnoreCase(*problem.section, setting.section)) return false;
  if (gbk::EqualsIgnoreCase(problem.key, setting.key)) return true;
  if (kind == KeyKind::kDownloadList) return !problem.key.empty();
  if (kind == KeyKind::kPathList) return problem.key.size() == 1 && problem.key[0] >= 'a' && problem.key[0] <= 'z';
  return false;
}

std::string NoteOf(const Problem& problem) {
  if (problem.what.starts_with("line ") || problem.line == 0) return problem.what;
  return "line " + std::to_string(problem.line) + ": " + problem.what;
}

// --- text -----------------------------------------------------------------

std::string StoredText(const ShownSetting& setting, bool secrets) {
  // An absent key and an empty value print differently: "(absent)" against the quoted empty text.
  if (!setting.stored) return "(absent)";
  if (setting.secret && !secrets && !setting.stored->empty()) return std::string(kMask);
  return Quoted(*setting.stored);
}

// --- JSON -----------------------------------------------------------------

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      // Six characters and the terminating null.
      char hex[7];
      std::snprintf(hex, sizeof hex, "\\u%04X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// An empty vector renders as [].
std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + JsonString(texts[i]);
  return out + "]";
}

std::string JsonProblem(const Problem& problem) {
  // A problem without a section or a line gets JSON null for it; the key is always a string, and
  // it may be empty.
  return "{\"section\": " + (problem.section ? JsonString(DisplayText(*problem.section)) : std::string("null")) +
         ", \"key\": " + JsonString(DisplayText(problem.key)) +
         ", \"line\": " + (problem.line ? std::to_string(problem.line) : std::string("null")) +
         ", \"problem\": " + JsonString(problem.what) + "}";
}

}  // namespace

// On a load failure the failure is copied into error and nullopt is returned; error is not touched
// on success.
std::optional<ShownFile> ShowFile(const std::string& path, const std::optional<std::string>& pages, FileError& error) {
  auto loaded = LoadDocument(path);
  if (auto* failed = std::get_if<FileError>(&loaded)) {
    error = *failed;
    return std::nullopt;
  }
  const ProfileDocument& doc = std::get<ProfileDocument>(loaded);
  // The list kinds read their values through this session on the same file, apart from doc.
  ProfileSession files(path, "");
  ShownFile file{path, StoredValue(doc, kPageListSection, kPageListKey), {}, {}, {}};
  // listed_pages reports the file's page list, or the default when the key is absent, even when
  // the pages argument picks other pages.
  file.listed_pages = ParsePageList(file.page_list.value_or(std::string(kPageListDefault)));
  std::vector<int> digits = pages ? ParsePageList(*pages) : file.listed_pages;
  // A pages argument is taken as parsed even when it yields no digits, which shows no pages; only
  // the file's own list falls back to all eight pages when it is empty.
  if (!pages && digits.empty()) digits = {1, 2, 3, 4, 5, 6, 7, 8};

  std::vector<Problem> problems = CheckDocument(doc);
  // One problem can attach to several settings; attached only records that at least one setting
  // claimed it, which keeps it out of other_problems.
  std::vector<bool> attached(problems.size(), false);
  for (int digit : digits) {
    PageSpec info = DescribePage(digit, doc);
    ShownPage page{digit, info.caption, {}};
    for (const KeyInfo& key : info.keys) {
      ShownSetting shown = Show(key, doc, files);
      for (std::size_t i = 0; i < problems.size(); ++i) {
        if (!Concerns(shown, problems[i], key.kind)) continue;
        shown.notes.push_back(NoteOf(problems[i]));
        attached[i] = true;
      }
      page.settings.push_back(std::move(shown));
    }
    file.pages.push_back(std::move(page));
  }
  for (std::size_t i = 0; i < problems.size(); ++i) {
    if (!attached[i]) file.other_problems.push_back(problems[i]);
  }
  return file;
}

// Prints the page-list line, then a block per page: each label, then the section, key and stored
// value with the meaning after "->", then list items indented, then notes marked "!".
std::string FormatText(const ShownFile& file, bool secrets) {
  std::string out = file.path + "\n";
  out += "page list: " + (file.page_list ? Quoted(*file.page_list) : std::string("(absent)")) + ", pages";
  for (int digit : file.listed_pages) out += " " + std::to_string(digit);
  if (file.listed_pages.empty()) out += ": none";
  out += "\n";
  for (const ShownPage& page : file.pages) {
    out += "\n" + std::to_string(page.digit) + " " + page.caption + "\n";
    for (const ShownSetting& setting : page.settings) {
      out += "  " + setting.label + (setting.hidden ? " (hidden)" : "") + "\n";
      out += "    [" + DisplayText(setting.section) + "] " + DisplayText(setting.key) + " = " +
             StoredText(setting, secrets);
      // The meaning is left out whenever secrets are hidden for this setting, even for an empty
      // value that StoredText prints unmasked.
      const bool masked = setting.secret && !secrets;
      if (!setting.meaning.empty() && !masked) out += "  -> " + setting.meaning;
      out += "\n";
      for (const std::string& item : setting.items) out += "      " + item + "\n";
      for (const std::string& note : setting.notes) out += "    ! " + note + "\n";
    }
  }
  if (!file.other_problems.empty()) {
    out += "\nother lines\n";
    for (const Problem& problem : file.other_problems) {
      // A problem that comes before any section still prints its key, if it has one.
      std::string where = problem.section ? "[" + DisplayText(*problem.section) + "]" : "(before any section)";
      if (!problem.key.empty()) where += " " + DisplayText(problem.key);
      out += "  ! " + where + ": " + NoteOf(problem) + "\n";
    }
  }
  return out;
}

std::string FormatJson(const ShownFile& file, bool secrets) {
  // The output is built by concatenation with fixed indentation, and its "format" field is 1.
  std::string out = "{\n  \"format\": 1,\n  \"file\": " + JsonString(file.path) + ",\n";
  out += "  \"page_list\": {\"stored\": " +
         (file.page_list ? JsonString(DisplayText(*file.page_list)) : std::string("null")) + ", \"pages\": [";
  for (std::size_t i = 0; i < file.listed_pages.size(); ++i) {
    out += (i ? ", " : "") + std::to_string(file.listed_pages[i]);
  }
  out += "]},\n  \"pages\": [";
  for (std::size_t p = 0; p < file.pages.size(); ++p) {
    const ShownPage& page = file.pages[p];
    out += std::string(p ? "," : "") + "\n    {\"page\": " + std::to_string(page.digit) +
           ", \"caption\": " + JsonString(page.caption) + ", \"settings\": [";
    for (std::size_t s = 0; s < page.settings.size(); ++s) {
      const ShownSetting& setting = page.settings[s];
      // Unlike the text output, masked here also needs a non-empty stored value, so an empty or
      // absent secret reports masked as false and keeps its meaning.
      const bool masked = setting.secret && !secrets && setting.stored && !setting.stored->empty();
      std::string stored = "null";
      if (setting.stored) stored = JsonString(masked ? std::string(kMask) : DisplayText(*setting.stored));
      out += std::string(s ? "," : "") + "\n      {\"label\": " + JsonString(setting.label) +
             ", \"section\": " + JsonString(DisplayText(setting.section)) +
             ", \"key\": " + JsonString(DisplayText(setting.key)) + ", \"stored\": " + stored +
             ", \"gbk\": " + (!setting.stored || IsGbk(*setting.stored) ? "true" : "false") +
             ", \"meaning\": " + JsonString(masked ? std::string() : setting.meaning) +
             ", \"items\": " + JsonStrings(setting.items) + ", \"notes\": " + JsonStrings(setting.notes) +
             ", \"hidden\": " + (setting.hidden ? "true" : "false") + ", \"masked\": " + (masked ? "true" : "false") +
             "}";
    }
    out += "\n    ]}";
  }
  out += "\n  ],\n  \"other_problems\": [";
  for (std::size_t i = 0; i < file.other_problems.size(); ++i) {
    out += std::string(i ? "," : "") + "\n    " + JsonProblem(file.other_problems[i]);
  }
  // An empty problem list closes as [] on the same line; otherwise the bracket goes on a line of
  // its own, indented like the entries.
  out += file.other_problems.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace nuv::cli
