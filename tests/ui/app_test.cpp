// The window modes as the entry runs them: the sheet, the message instead of
// an empty sheet, the fallback dialog and its About box.
#include <QLabel>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>

#include "core/resources/about_dlg.h"
#include "ui/app/about_dlg.h"
#include "ui/app/config_app.h"
#include "ui/app/main_dlg.h"
#include "ui/app/user_language.h"
#include "ui/sheet/etched_banner.h"
#include "ui/widgets/dialog_units.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

class AppTest : public UiTest {
 protected:
  // Runs `check` on the modal window once it is shown, then closes it.
  static void WhenModalShows(std::function<void(QWidget*)> check) {
    QTimer::singleShot(0, [check = std::move(check)] {
      QWidget* modal = QApplication::activeModalWidget();
      check(modal);
      if (modal) modal->close();
    });
  }
  static int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "nuvconf");
    ui::CConfigApp app{CommandLine(std::move(args))};
    return app.InitInstance();
  }
};

TEST_F(AppTest, QtsOwnTextsAreChinese) {
  // The setup script installs the translations; without them this fails
  // rather than pass on English buttons.
  QTranslator* translator = ui::InstallQtTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->parent(), QCoreApplication::instance());
  const char* const texts[][2] = {{"QPlatformTheme", "OK"}, {"QPlatformTheme", "Cancel"}, {"QFileDialog", "Look in:"}};
  for (const auto& text : texts) {
    const QString shown = QCoreApplication::translate(text[0], text[1]);
    EXPECT_NE(shown, QString::fromLatin1(text[1])) << text[0] << " " << text[1];
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.script() == QChar::Script_Han; }))
        << shown.toStdString();
  }
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

bool HasHan(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// The system's reasons come in the language the environment asks for, and in
// the windows' Chinese when it asks for none. The setup script installs the
// C library's translations and the Chinese locale; without them this fails.
TEST_F(AppTest, SystemReasonsFollowTheUsersLanguageElseTheWindows) {
  // The locale and the environment belong to the whole test process: put back after.
  const std::string saved_locale = std::setlocale(LC_MESSAGES, nullptr);
  const char* const variables[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::vector<std::optional<QByteArray>> saved_environment;
  for (const char* name : variables) {
    saved_environment.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
  }
  enum Language { kChinese, kGerman, kUntranslated };
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    Language language;
  } cases[] = {
      {"no language set", {}, kChinese},
      {"the portable locale", {{"LANG", "C.UTF-8"}}, kChinese},
      {"POSIX over a language", {{"LC_ALL", "POSIX"}, {"LANG", "zh_CN.UTF-8"}}, kChinese},
      {"Chinese asked for", {{"LC_MESSAGES", "zh_CN.UTF-8"}}, kChinese},
      {"LANGUAGE picks the translation", {{"LANGUAGE", "de"}}, kGerman},
      {"a locale the system lacks", {{"LANG", "xx_YY.UTF-8"}}, kUntranslated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // As a new process starts; the C library also forgets translations it looked up.
    std::setlocale(LC_MESSAGES, "C");
    for (const char* name : variables) qunsetenv(name);
    for (const auto& [name, value] : c.environment) qputenv(name, value);
    ui::UseUserLanguageForSystemTexts();
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    switch (c.language) {
      case kChinese:
        EXPECT_TRUE(HasHan(reason)) << reason.toStdString();
        break;
      case kGerman:
        EXPECT_EQ(reason, Q("Datei oder Verzeichnis nicht gefunden"));
        break;
      case kUntranslated:
        EXPECT_EQ(reason, Q("No such file or directory"));
        break;
    }
  }

  // And so they reach the message of a failed save, whole.
  for (const char* name : variables) qunsetenv(name);
  ui::UseUserLanguageForSystemTexts();
  auto sheet = OpenSheet({"1", MakeGbkFile("source.ini", ""), "5", "e", Path("missing/target.ini")});
  Press(*sheet, res::config_sheet::kOk.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.endsWith(QString::fromLocal8Bit(std::strerror(ENOENT)))) << ShownTexts();
  EXPECT_TRUE(HasHan(messages.shown[0].text.section(QStringLiteral(": "), -1))) << ShownTexts();

  for (std::size_t i = 0; i < std::size(variables); ++i) {
    if (saved_environment[i]) {
      qputenv(variables[i], *saved_environment[i]);
    } else {
      qunsetenv(variables[i]);
    }
  }
  std::setlocale(LC_MESSAGES, saved_locale.c_str());
}

TEST_F(AppTest, InteractiveModeRunsTheSheetWithItsBanner) {
  const std::string source = MakeGbkFile("source.ini", "[STRATEGY CONFIGRATIONS]\nSERIAL NMBER=61\n");
  ui::CConfigApp app{CommandLine({"nuvconf", "2", source, Path("target.ini"), "e"})};
  bool seen = false;
  WhenModalShows([&](QWidget* modal) {
    auto* sheet = qobject_cast<ui::CConfigSheet*>(modal);
    ASSERT_NE(sheet, nullptr);
    seen = true;
    EXPECT_EQ(app.sheet(), sheet);
    EXPECT_EQ(sheet->pageDigits(), (std::vector<int>{6, 1}));
    EXPECT_EQ(sheet->findChild<ui::EtchedBanner*>()->bannerText(), Q("Orvane杀毒"));
  });
  EXPECT_EQ(app.InitInstance(), 0);
  EXPECT_TRUE(seen);
  EXPECT_EQ(app.sheet(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Path("target.ini"))) << "closing the sheet is Cancel";
}

TEST_F(AppTest, NothingToConfigureIsSaidInsteadOfAnEmptySheet) {
  const std::string source = MakeGbkFile("source.ini", "[proppage1]\nm_scan=1\n");
  EXPECT_EQ(Run({"2", source, Path("target.ini"), "e"}), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, Q("Orvane"));
  EXPECT_TRUE(messages.shown[0].text.contains(Q("没有可以配置的内容"))) << ShownTexts();
}

TEST_F(AppTest, UnreadableSourceIsNamedAndNothingOpens) {
  // A folder where the settings file should be cannot be read.
  std::filesystem::create_directory(Path("folder.ini"));
  EXPECT_EQ(Run({"1", Path("folder.ini"), "1", "e", Path("target.ini")}), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(Path("folder.ini")))) << ShownTexts();
}

TEST_F(AppTest, MissingSourceIsNamedAtOpening) {
  const std::string missing = Path("missing.ini");
  const std::string target = Path("target.ini");

  // Mode "2" has no page list without its source: it ends at once.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"2", missing, target, "e"}), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(missing), std::string::npos) << said;
  ASSERT_EQ(messages.shown.size(), 1u) << ShownTexts();
  EXPECT_EQ(messages.shown[0].text, Q("源设置文件“%1”不存在。").arg(QString::fromStdString(missing)));

  // Mode "1" says so, then opens its pages with their initial values.
  messages.shown.clear();
  bool seen = false;
  WhenModalShows([&](QWidget* modal) {
    auto* sheet = qobject_cast<ui::CConfigSheet*>(modal);
    ASSERT_NE(sheet, nullptr);
    seen = true;
    EXPECT_EQ(sheet->pageDigits(), (std::vector<int>{5}));
  });
  EXPECT_EQ(Run({"1", missing, "5", "e", target}), 0);
  EXPECT_TRUE(seen);
  ASSERT_EQ(messages.shown.size(), 1u) << ShownTexts();
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(missing))) << ShownTexts();
  EXPECT_FALSE(std::filesystem::exists(target));
}

// The exit status follows the last save attempt: a failure the user gave up
// on is 1, with the file and reason on standard error.
TEST_F(AppTest, ExitStatusTellsWhetherTheLastSaveFailed) {
  const std::string source = MakeGbkFile("source.ini", "[proppage3]\nm_editlong=5\n");
  const std::string folder = Path("later");
  const std::string target = folder + "/target.ini";
  const struct {
    const char* name;
    bool folder_after_first_ok;  // the second OK then saves
    bool second_ok;
    int status;
  } cases[] = {
      {"failed save, then Cancel", false, false, 1},
      {"failed save, failed again, then Cancel", false, true, 1},
      {"failed save, then a save", true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    WhenModalShows([&](QWidget* modal) {
      auto* sheet = qobject_cast<ui::CConfigSheet*>(modal);
      ASSERT_NE(sheet, nullptr);
      Press(*sheet, res::config_sheet::kOk.id);
      ASSERT_TRUE(sheet->isVisible()) << "the failed save keeps the sheet open";
      if (c.folder_after_first_ok) std::filesystem::create_directory(folder);
      if (c.second_ok) Press(*sheet, res::config_sheet::kOk.id);
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"1", source, "5", "e", target}), c.status);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.status == 0) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(Value(target, "proppage3", "m_editlong"), "5");
    } else {
      EXPECT_EQ(said.rfind("nuvconf: " + target + ": ", 0), 0u) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
  // Cancel with no save attempt, and a plain save, end with 0.
  WhenModalShows([](QWidget*) {});
  EXPECT_EQ(Run({"1", source, "5", "e", Path("target.ini")}), 0);
  WhenModalShows([&](QWidget* modal) { Press(*qobject_cast<ui::CConfigSheet*>(modal), res::config_sheet::kOk.id); });
  EXPECT_EQ(Run({"1", source, "5", "e", Path("target.ini")}), 0);
  EXPECT_EQ(Value(Path("target.ini"), "proppage3", "m_editlong"), "5");
}

TEST_F(AppTest, NoArgumentsShowNothing) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AppTest, OtherModesShowTheFallbackDialog) {
  for (const char* mode : {"9", "0x", "a"}) {
    SCOPED_TRACE(mode);
    bool seen = false;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<ui::CMainDlg*>(modal);
      ASSERT_NE(dialog, nullptr);
      seen = true;
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dialog"));
      EXPECT_EQ(dialog->size(), ui::DialogUnitsToPixels(dialog->font(), QSize(244, 166)));
      EXPECT_TRUE(dialog->actions().contains(dialog->aboutAction())) << "About is in the context menu";
    });
    EXPECT_EQ(Run({mode, "source.ini"}), 0);
    EXPECT_TRUE(seen);
  }
}

TEST_F(AppTest, AboutItemOpensTheAboutBox) {
  ui::CMainDlg dialog;
  EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(dialog.aboutAction()->text().startsWith(Q("关于")));
  QStringList texts;
  bool seen = false;
  WhenModalShows([&](QWidget* modal) {
    auto* about = qobject_cast<ui::CAboutDlg*>(modal);
    ASSERT_NE(about, nullptr);
    seen = true;
    for (const QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
    auto* ok = about->findChild<QPushButton*>(QString::number(res::about_dlg::kOk.id));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), Q("确定"));
    EXPECT_TRUE(ok->isDefault());
  });
  dialog.aboutAction()->trigger();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(texts.join('\n').contains(Q("nuvconf 1.0"))) << texts.join('\n').toStdString();
  EXPECT_TRUE(texts.join('\n').contains(Q("版权所有"))) << texts.join('\n').toStdString();
}

}  // namespace
}  // namespace nuv::test
