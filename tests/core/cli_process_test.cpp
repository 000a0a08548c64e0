// The options as a person runs them at a terminal: separate processes with no
// display, some from a copy of the executable with no window library beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/app/window_entry.h"
#include "core/pages/general/communication_settings.h"
#include "core/pages/general/management_settings.h"
#include "core/pages/general/scan_settings.h"
#include "core/pages/general/system_settings.h"
#include "core/pages/protection/mail_settings.h"
#include "core/pages/protection/realtime_settings.h"
#include "core/pages/upgrade/task_settings.h"
#include "core/pages/upgrade/upgrade_settings.h"
#include "core/resources/communication_page.h"
#include "core/resources/mail_page.h"
#include "core/resources/management_page.h"
#include "core/resources/realtime_page.h"
#include "core/resources/scan_page.h"
#include "core/resources/system_page.h"
#include "core/resources/task_page.h"
#include "core/resources/upgrade_page.h"
#include "test_files.h"

namespace nuv {
namespace {

namespace fs = std::filesystem;

// The example strategy is the source of most runs; the golden file is what a transfer of it is
// expected to write, so a --diff between the two reports nothing and exits 0.
const std::string kExample = NUVCONF_EXAMPLES "/strategy.ini";
const std::string kGolden = NUVCONF_TEST_DATA "/strategy_transferred.ini";
constexpr std::string_view kPassword = "s3cret-proxy";  // the example's proxy password

// status holds the exit code, or 128 plus the signal number when the child was killed, as a shell
// reports it; -1 is only the default before a run fills it.
struct ProcessRun {
  int status = -1;
  std::string out, err;
};

// Runs `exe` with `args`; `env` sets (or, with nullopt, unsets) variables.
// No display unless `env` names one.
ProcessRun RunProcess(const std::string& exe, const std::vector<std::string>& args, const fs::path& scratch,
                      const std::map<std::string, std::optional<std::string>>& env = {}) {
  // Both streams go to files in the scratch folder, which the child truncates on open, so after
  // waiting the parent reads only the latest run's output.
  const std::string out_path = (scratch / "stdout").string(), err_path = (scratch / "stderr").string();
  // Everything inside this branch runs in the child and changes only its own environment and
  // descriptors, so the test process keeps its own.
  pid_t pid = ::fork();
  if (pid == 0) {
    // The display variables are cleared first and `env` is applied after, so a test can bring one
    // back, as the Qt test does with DISPLAY and QT_QPA_PLATFORM.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
    for (const auto& [name, value] : env) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    ::alarm(60);  // survives the exec: a hang ends the run instead of the test
    // dup2 then points descriptors 1 and 2 at these files, so whatever the executed program prints
    // lands in them.
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // argv[0] is the executable path itself, followed by the arguments; execv takes a
    // null-terminated array of mutable char pointers, which data() on each string gives while
    // argv_text lives.
    std::vector<std::string> argv_text{exe};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // waitpid blocks until the child ends, whether by exiting, by failing to exec (127) or by the
  // alarm's signal.
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  ProcessRun run;
  // A normal exit gives its code and a killed child gives 128 plus the signal, e.g. 137 for
  // SIGKILL (9).
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = test::ReadFile(out_path);
  run.err = test::ReadFile(err_path);
  return run;
}

// Counts newline characters, so one message ending in a newline gives 1, and text without a final
// newline counts one less than it shows.
std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}
bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A JSON value, enough to check the shape of --show --json.
struct Json {
  using Array = std::vector<Json>;
  using Object = std::map<std::string, Json>;
  // Arrays and objects are held by shared_ptr, so copying a Json shares one container; every
  // number is a double, so 1 and 1.0 compare the same.
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> value;

  // T must be exactly one of the alternatives; the tests ask for shared_ptr<Array> to check that a
  // value is an array.
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value);
  }
  bool IsNull() const { return Is<std::nullptr_t>(); }
  // Str, Num, Bool, Arr and Obj throw std::bad_variant_access when the value holds another kind,
  // which fails the test that asked.
  const std::string& Str() const { return std::get<std::string>(value); }
  double Num() const { return std::get<double>(value); }
  bool Bool() const { return std::get<bool>(value); }
  const Array& Arr() const { return *std::get<std::shared_ptr<Array>>(value); }
  const Object& Obj() const { return *std::get<std::shared_ptr<Object>>(value); }
  // Looks the key up with at(), so a missing key throws std::out_of_range instead of inserting,
  // and a non-object throws bad_variant_access.
  const Json& operator[](const std::string& key) const { return Obj().at(key); }
};

// A strict parser of RFC 8259 JSON; throws on anything else.
class JsonParser {
 public:
  // Holds a view only, so the text must outlive the parser; the tests parse a ProcessRun's out
  // while that run is alive, and the Json built copies its strings.
  explicit JsonParser(std::string_view text) : text_(text) {}
  // A document is one value followed only by whitespace; e.g. `{} x` fails with "text after the
  // document at 3".
  Json ParseDocument() {
    Json value = Parse();
    Space();
    if (pos_ != text_.size()) Fail("text after the document");
    return value;
  }

 private:
  [[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + " at " + std::to_string(pos_));
  }
  // Skips only the four whitespace characters JSON allows.
  void Space() {
    while (pos_ < text_.size() && std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos) ++pos_;
  }
  void Expect(char c) {
    Space();
    if (pos_ >= text_.size() || text_[pos_] != c) Fail("unexpected character");
    ++pos_;
  }
  // Skips whitespace and reports whether c comes next without consuming it; callers step past it
  // themselves with ++pos_.
  bool Peek(char c) {
    Space();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  // Matches a literal at the current position without skipping whitespace, which Parse has already
  // done; a text like `nul` fails here and falls through to the number branch.
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  // Returns the decoded bytes; bytes of 0x80 and above, such as the UTF-8 of Chinese text, are
  // copied unchanged, so values compare equal to UTF-8 literals.
  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (pos_ >= text_.size()) Fail("unterminated string");
      const char c = text_[pos_++];
      if (c == '"') return out;
      // Raw characters below 0x20 must be escaped in JSON, so a literal newline inside a string is
      // refused.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      const char e = text_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          const unsigned code = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
          pos_ += 4;
          if (code >= 0x80) Fail("only ASCII escapes are expected");
          out += static_cast<char>(code);
          break;
        }
        default:
          Fail("bad escape");
      }
    }
  }
  // Chooses by the first non-space character: strings, objects and arrays by their opening mark,
  // then the three literals, and anything else goes to std::stod, which throws
  // std::invalid_argument when no number starts there.
  Json Parse() {
    Space();
    if (pos_ >= text_.size()) Fail("no value");
    const char c = text_[pos_];
    if (c == '"') return {String()};
    if (c == '{') {
      ++pos_;
      auto object = std::make_shared<Json::Object>();
      if (!Peek('}')) {
        // The loop goes on while a comma follows, consuming it in the comma expression; a trailing
        // comma as in {"a":1,} makes String() meet '}' and fail.
        do {
          std::string key = String();
          Expect(':');
          // emplace refuses a key already present, so a repeated key fails instead of the later
          // value replacing the earlier.
          if (!object->emplace(key, Parse()).second) Fail("repeated key");
        } while (Peek(',') && (++pos_, true));
      }
      Expect('}');
      return {object};
    }
    if (c == '[') {
      ++pos_;
      auto array = std::make_shared<Json::Array>();
      if (!Peek(']')) {
        do array->push_back(Parse());
        while (Peek(',') && (++pos_, true));
      }
      Expect(']');
      return {array};
    }
    if (Word("null")) return {nullptr};
    if (Word("true")) return {true};
    if (Word("false")) return {false};
    // `used` is the length of the number stod read, e.g. 2 on `12, 3]`, so pos_ stops at the
    // comma.
    std::size_t used = 0;
    const double number = std::stod(std::string(text_.substr(pos_)), &used);
    pos_ += used;
    return {number};
  }

  // pos_ is the byte offset of the next unread character and only ever grows.
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Runs the built executable with its output files in the test's own temporary folder.
class CliProcessTest : public test::TempDirTest {
 protected:
  ProcessRun Run(const std::vector<std::string>& args,
                 const std::map<std::string, std::optional<std::string>>& env = {}) {
    return RunProcess(NUVCONF_EXE, args, dir(), env);
  }
};

TEST_F(CliProcessTest, OptionsNeedNoDisplayAndNoWindowLibrary) {
  // A copy of the executable alone in a folder: the window library cannot be found.
  fs::create_directory(dir() / "alone");
  // Only the executable is copied, so the runs below show which options succeed with the window
  // library absent.
  const std::string exe = (dir() / "alone" / "nuvconf").string();
  fs::copy_file(NUVCONF_EXE, exe);
  // Guards the premise: were the library in this folder, the runs below would prove nothing about
  // running without it.
  ASSERT_FALSE(fs::exists(dir() / "alone" / kWindowLibraryName));
  // Runs the copy, not NUVCONF_EXE, with no environment overrides, so no display is named either.
  auto run = [&](const std::vector<std::string>& args) { return RunProcess(exe, args, dir()); };

  // Both spellings must exit 0, print usage on stdout with nothing on stderr, and contain every
  // listed fragment somewhere in the text.
  for (const char* help : {"--help", "-h"}) {
    SCOPED_TRACE(help);
    ProcessRun r = run({help});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* part :
         {"usage: nuvconf MODE SOURCE", "6: MODE SOURCE PAGES EDITION TARGET", "--help, -h", "--version, -V",
          "--show FILE [PAGES] [--json] [--show-secrets]", "--diff SOURCE TARGET", "--check FILE...", "Exit status"}) {
      EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
    }
  }
  for (const char* version : {"--version", "-V"}) {
    ProcessRun r = run({version});
    EXPECT_EQ(r.status, 0);
    // The version line is exact: the program name, one space, the version the build gives the
    // test, and a newline.
    EXPECT_EQ(r.out, "nuvconf " NUVCONF_TEST_VERSION "\n");
  }
  EXPECT_EQ(run({"--show", kExample}).status, 0);
  EXPECT_EQ(run({"--check", kExample}).status, 0);
  EXPECT_EQ(run({"--diff", kExample, kGolden}).status, 0);
}

TEST_F(CliProcessTest, WindowModesWithoutDisplayFailInOneLine) {
  // Window modes, a bare `help` and a misspelled option are each expected to exit 1 with a single
  // stderr line mentioning the display, and print nothing on stdout.
  const std::vector<std::vector<std::string>> cases = {{"1", kExample, "15"}, {"2", kExample}, {"help"}, {"--helpx"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    ProcessRun r = Run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_TRUE(Contains(r.err, "display")) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(CliProcessTest, QtWithoutItsDisplayEndsInOneLine) {
  // Runs only where the build put the window library next to the executable.
  if (!fs::exists(fs::path(NUVCONF_EXE).parent_path() / kWindowLibraryName)) GTEST_SKIP() << "no window library built";
  // A platform is named, so the executable goes on, but the display it names is not there.
  ProcessRun r = Run({"1", kExample, "1"}, {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":197"}});
  // The reason after the fixed prefix is not checked, only that the whole failure fits one line.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(Lines(r.err), 1u) << r.err;
  EXPECT_TRUE(r.err.starts_with("nuvconf: the window cannot open: ")) << r.err;
}

TEST_F(CliProcessTest, ShowPrintsEveryPageWithItsLabelsAndMasksThePassword) {
  ProcessRun r = Run({"--show", kExample});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The templates in page-digit order, so index digit - 1 gives the caption printed after that
  // digit, e.g. digit 5 looks up the system page.
  const res::DialogTemplate* pages[] = {&res::scan_page::kTemplate,       &res::realtime_page::kTemplate,
                                        &res::mail_page::kTemplate,       &res::upgrade_page::kTemplate,
                                        &res::system_page::kTemplate,     &res::communication_page::kTemplate,
                                        &res::management_page::kTemplate, &res::task_page::kTemplate};
  for (int digit = 1; digit <= 8; ++digit) {
    // The heading is matched with a newline on each side, so it must stand on its own line as `N
    // caption`.
    EXPECT_TRUE(Contains(r.out, "\n" + std::to_string(digit) + " " + std::string(pages[digit - 1]->caption) + "\n"))
        << digit;
  }
  // The text of every single control with a caption of its own that shows a key.
  auto expect_labels = [&](const res::DialogTemplate& window, const auto& rows) {
    for (const auto& row : rows) {
      // Each row's first control is looked up in the page's template; a row whose control is
      // missing fails at once.
      const res::Control* control = res::FindControl(window, row.controls.front());
      ASSERT_NE(control, nullptr) << row.key;
      // Only rows tied to a single control with its own text are checked here, each label at a
      // line start indented two spaces.
      if (row.controls.size() == 1 && !control->text.empty()) {
        EXPECT_TRUE(Contains(r.out, "\n  " + std::string(control->text))) << row.key;
      }
    }
  };
  // Seven pages are checked this way; the communication page's section, proppage5, is covered by
  // the m_servername fragment below.
  expect_labels(res::scan_page::kTemplate, ScanSettings::kRows);
  expect_labels(res::realtime_page::kTemplate, RealtimeSettings::kRows);
  expect_labels(res::mail_page::kTemplate, MailSettings::kRows);
  expect_labels(res::upgrade_page::kTemplate, UpgradeSettings::kRows);
  expect_labels(res::system_page::kTemplate, SystemSettings::kRows);
  expect_labels(res::management_page::kTemplate, ManagementSettings::kRows);
  expect_labels(res::task_page::kTemplate, TaskSettings::kRows);
  // GBK values in UTF-8, with their meaning; lists with their items.
  // Edits and groups by the label or frame beside them.
  for (const char* part :
       {"  监控机名\n    [proppage5] m_servername = \"监控中心\"",
        "  下载方式\n    [NuvNet] DownLoad = \"2\"  -> 局域网\n",
        "  定时查毒 / 定时杀毒\n    [proppage4] m_radioscanontime = \"1\"  -> 定时杀毒\n",
        "[NuvNet] PathName = \"\\\\NUVSRV\\升级共享\\版本誠\\\"",
        "[proppage2] m_findvirus = \"2\"  -> 自动清除病毒不提示", "[proppage4] m_combodate = \"4\"  -> 星期五",
        "[NuvNet] Week = \"3\"  -> 星期二", "[proppage3] m_english = \"1\"  -> 中文版",
        "      b = D:\\共享文档\\财务部\n", "      .COM\n", "      \\\\NUVSRV\\升级共享\\病毒库\\virdb.zip\n"}) {
    EXPECT_TRUE(Contains(r.out, part)) << part;
  }
  EXPECT_FALSE(Contains(r.out, "\\x")) << "the example is GBK throughout";
  // Without --show-secrets the password line shows eight asterisks, unquoted, where other values
  // are quoted; with it the stored text appears in quotes.
  EXPECT_FALSE(Contains(r.out, kPassword));
  EXPECT_TRUE(Contains(r.out, "[NuvNet] PassWord = ********\n"));

  ProcessRun secrets = Run({"--show", kExample, "--show-secrets"});
  EXPECT_TRUE(Contains(secrets.out, "[NuvNet] PassWord = \"" + std::string(kPassword) + "\"")) << secrets.out;

  // PAGES as argument 3 names them: these two only.
  ProcessRun two = Run({"--show", kExample, "51$2"});
  // Only pages 5 and 1 are shown, page 5 first, and page 2's caption is absent, so the 2 after `$`
  // selects no page.
  EXPECT_EQ(two.status, 0);
  EXPECT_TRUE(Contains(two.out, "\n5 " + std::string(res::system_page::kTemplate.caption) + "\n"));
  EXPECT_TRUE(Contains(two.out, "\n1 " + std::string(res::scan_page::kTemplate.caption) + "\n"));
  EXPECT_LT(two.out.find("\n5 "), two.out.find("\n1 "));
  EXPECT_FALSE(Contains(two.out, std::string(res::realtime_page::kTemplate.caption)));

  ProcessRun missing = Run({"--show", Path("missing.ini")});
  // An unreadable source is exit 1 with one stderr line; a missing FILE argument is a usage error,
  // exit 2.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(Lines(missing.err), 1u);
  EXPECT_EQ(Run({"--show"}).status, 2);
}

TEST_F(CliProcessTest, ShowFlagsWhatTheReaderTakesOtherwise) {
  const std::string file = MakeFile("odd.ini",
                                    "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=$\r\n[proppage1]\r\nm_checkboot=7\r\n"
                                    "m_checkboot=1\r\n[elsewhere]\r\nbare\r\n");
  ProcessRun r = Run({"--show", file});
  ASSERT_EQ(r.status, 0) << r.err;
  // No page listed: all eight are shown.
  EXPECT_TRUE(Contains(r.out, "\n8 " + std::string(res::task_page::kTemplate.caption) + "\n"));
  // The first occurrence is the one read: 7 is shown as stored with a range note, and the later
  // line with 1 is flagged as never read.
  EXPECT_TRUE(Contains(r.out, "[proppage1] m_checkboot = \"7\"  -> shown clear\n    ! line 4: 7 is outside 0..2"));
  EXPECT_TRUE(Contains(r.out, "    ! line 5: shadowed by an earlier line of that name: never read"));
  // Lines in a section no page reads are listed under "other lines" with their section, text and
  // line number.
  EXPECT_TRUE(Contains(r.out, "other lines\n  ! [elsewhere] bare: line 7: no \"=\""));
}

TEST_F(CliProcessTest, ShowJsonHasTheDocumentedShape) {
  ProcessRun r = Run({"--show", kExample, "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  Json doc;
  // The output must parse as one strict JSON document; on failure the raw output is printed.
  ASSERT_NO_THROW(doc = JsonParser(r.out).ParseDocument()) << r.out;
  EXPECT_EQ(doc["format"].Num(), 1);
  EXPECT_EQ(doc["file"].Str(), kExample);
  // `stored` is the page list as written in the file, and `pages` the eight it names.
  EXPECT_EQ(doc["page_list"]["stored"].Str(), "12345678");
  EXPECT_EQ(doc["page_list"]["pages"].Arr().size(), 8u);
  ASSERT_EQ(doc["pages"].Arr().size(), 8u);
  EXPECT_TRUE(doc["other_problems"].Arr().empty());
  std::map<std::string, const Json*> by_key;  // "section/key"
  for (std::size_t i = 0; i < 8; ++i) {
    const Json& page = doc["pages"].Arr()[i];
    EXPECT_EQ(page["page"].Num(), static_cast<double>(i + 1));
    EXPECT_FALSE(page["caption"].Str().empty());
    ASSERT_FALSE(page["settings"].Arr().empty());
    for (const Json& setting : page["settings"].Arr()) {
      // Ten members: the eight checked below plus section and key, which build the map key.
      EXPECT_EQ(setting.Obj().size(), 10u);
      EXPECT_FALSE(setting["label"].Str().empty());
      EXPECT_TRUE(setting["stored"].IsNull() || setting["stored"].Is<std::string>());
      EXPECT_TRUE(setting["meaning"].Is<std::string>());
      EXPECT_TRUE(setting["items"].Is<std::shared_ptr<Json::Array>>());
      EXPECT_TRUE(setting["notes"].Is<std::shared_ptr<Json::Array>>());
      EXPECT_TRUE(setting["gbk"].Is<bool>());
      EXPECT_TRUE(setting["hidden"].Is<bool>());
      EXPECT_TRUE(setting["masked"].Is<bool>());
      // A later setting with the same section and key would overwrite an earlier entry here.
      by_key[setting["section"].Str() + "/" + setting["key"].Str()] = &setting;
    }
  }
  const Json& password = *by_key.at("NuvNet/PassWord");
  // Masking holds in JSON too: stored is asterisks, masked is true and meaning is empty.
  EXPECT_EQ(password["stored"].Str(), "********");
  EXPECT_TRUE(password["masked"].Bool());
  EXPECT_EQ(password["meaning"].Str(), "");
  EXPECT_FALSE(Contains(r.out, kPassword));
  // The GBK value comes out as UTF-8, which the parser copies byte for byte, so it equals the
  // UTF-8 literal.
  EXPECT_EQ((*by_key.at("proppage5/m_servername"))["stored"].Str(), "监控中心");
  EXPECT_EQ((*by_key.at("proppage1/m_scan"))["hidden"].Bool(), true);
  // A list setting carries its entries in `items`; this one has four, with .EXE first.
  const auto& items = (*by_key.at("fileextended/fileextend2"))["items"].Arr();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Str(), ".EXE");
  EXPECT_EQ((*by_key.at("AUTOVudNet/DownLoadCount"))["items"].Arr().size(), 2u);

  ProcessRun secrets = Run({"--show", kExample, "--json", "--show-secrets"});
  Json shown = JsonParser(secrets.out).ParseDocument();
  bool found = false;
  // Index 3 is page 4, the upgrade page, whose settings hold PassWord.
  for (const Json& setting : shown["pages"].Arr()[3]["settings"].Arr()) {
    if (setting["key"].Str() != "PassWord") continue;
    found = true;
    EXPECT_EQ(setting["stored"].Str(), kPassword);
    EXPECT_FALSE(setting["masked"].Bool());
  }
  EXPECT_TRUE(found);
}

TEST_F(CliProcessTest, DiffPrintsWhatTheTransferWouldChangeAndWritesNothing) {
  // The example against its own golden transfer has nothing to change: no output and exit 0.
  ProcessRun same = Run({"--diff", kExample, kGolden});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");
  EXPECT_EQ(same.err, "");

  // Four edits to a copy of the golden file make a target with two changed values, one removed key
  // and an older password.
  std::string changed = test::ReadFile(kGolden);
  // Replaces the first occurrence only and records a failure if the text is absent.
  auto replace = [&](std::string_view from, std::string_view to) {
    const std::size_t at = changed.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    changed.replace(at, from.size(), to);
  };
  replace("m_checkboot=1\r\n", "m_checkboot=0\r\n");
  replace("m_scan=1\r\n", "");
  replace("Hour=4\r\n", "Hour=5\r\n");
  replace("PassWord=s3cret-proxy\r\n", "PassWord=old\r\n");
  const std::string target = MakeFile("target.ini", changed);
  ProcessRun diff = Run({"--diff", kExample, target});
  // Exit 1 means differences were found; each line reads `section / key: target -> source`, e.g.
  // Hour is 5 in the target and the transfer would write 4.
  EXPECT_EQ(diff.status, 1) << diff.err;
  std::vector<std::string> lines;
  std::istringstream in(diff.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Sorted before comparing, so the check does not depend on the order lines are printed.
  std::sort(lines.begin(), lines.end());
  const std::vector<std::string> expected = {
      "NuvNet / Hour: \"5\" -> \"4\"",
      "NuvNet / PassWord: changed (secret)",
      "proppage1 / m_checkboot: \"0\" -> \"1\"",
      "proppage1 / m_scan: (new key) -> \"1\"",
  };
  EXPECT_EQ(lines, expected) << diff.out;
  // --diff reads the target but must leave its bytes as they were.
  EXPECT_EQ(test::ReadFile(target), changed);

  // A target that does not exist yet: every key is new, and it is still not created.
  ProcessRun fresh = Run({"--diff", kExample, Path("fresh.ini")});
  // Where a whole section is absent the line says `(new section)`, and the password still does not
  // appear.
  EXPECT_EQ(fresh.status, 1);
  EXPECT_TRUE(Contains(fresh.out, "proppage1 / specialfileext: (new section) -> \"1\"\n")) << fresh.out;
  EXPECT_FALSE(Contains(fresh.out, kPassword));
  EXPECT_FALSE(fs::exists(Path("fresh.ini")));

  // A folder named like an ini file cannot be read as a target; it, a missing source and a missing
  // TARGET argument each give exit 2, one stderr line and no stdout.
  fs::create_directory(Path("folder.ini"));
  const std::vector<std::vector<std::string>> troubles = {
      {"--diff", Path("missing.ini"), target}, {"--diff", kExample, Path("folder.ini")}, {"--diff", kExample}};
  for (const auto& args : troubles) {
    SCOPED_TRACE(testing::PrintToString(args));
    ProcessRun r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // None of the failing runs touched the target either.
  EXPECT_EQ(test::ReadFile(target), changed);
}

TEST_F(CliProcessTest, CheckListsProblemsPerFile) {
  const std::string broken =
      MakeFile("broken.ini", "[proppage1]\r\nm_checkboot=9\r\n[mail filtration]\r\nm_time=45\r\n");
  ProcessRun r = Run({"--check", kExample, broken});
  EXPECT_EQ(r.status, 1);
  // The example has no problems, so only the broken file's two lines appear.
  EXPECT_EQ(r.out, broken + ": [proppage1] m_checkboot: 9 is outside 0..2 (引导区)\n" + broken +
                       ": [mail filtration] m_time: 45 is outside 0..30 (提示处理时间可调)\n");
  // A clean file alone gives 0, and no file at all is a usage error, 2.
  EXPECT_EQ(Run({"--check", kExample}).status, 0);
  EXPECT_EQ(Run({"--check"}).status, 2);
}

}  // namespace
}  // namespace nuv
