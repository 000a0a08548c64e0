#pragma once
// Shared helpers of the window tests: answering message boxes and the folder
// chooser, GBK settings files written from UTF-8 text, a sheet opened on a
// command line, and one page of it with its controls by number.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/command_line.h"
#include "core/resources/config_sheet.h"
#include "core/settings/gbk.h"
#include "core/settings/profile_session.h"
#include "core/test_files.h"
#include "ui/app/page_factory.h"
#include "ui/sheet/config_sheet.h"
#include "ui/sheet/settings_page.h"
#include "ui/widgets/prompts.h"
#include "ui_user_input.h"

namespace nuv::test {

// Records every warning instead of showing it; `on_warn`, when set, looks at
// the windows at the moment the box would open.
class FakeMessages final : public ui::MessageBoxes {
 public:
  struct Shown {
    QString title, text;
  };
  void Warn(QWidget*, const QString& title, const QString& text) override {
    shown.push_back({title, text});
    if (on_warn) on_warn();
  }
  std::vector<Shown> shown;
  std::function<void()> on_warn;
};

// Answers the folder chooser with `answer`.
class FakeFolders final : public ui::FolderChooser {
 public:
  std::optional<QString> ChooseFolder(QWidget*, const QString& title, const QString& start) override {
    ++calls;
    asked_title = title;
    asked_start = start;
    return answer;
  }
  std::optional<QString> answer;
  QString asked_title, asked_start;
  int calls = 0;
};

inline std::string Gbk(std::string_view utf8) {
  auto gbk = gbk::FromUtf8(utf8);
  EXPECT_TRUE(gbk) << "not expressible in GBK: " << utf8;
  return gbk.value_or("");
}

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// A fixture with a temporary folder and the fakes installed.
class UiTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ui::SetMessages(&messages);
    ui::SetFolders(&folders);
  }
  void TearDown() override {
    ui::SetMessages(nullptr);
    ui::SetFolders(nullptr);
    TempDirTest::TearDown();
  }

  // A settings file holding `utf8_text` in GBK, lines ended by CR LF.
  std::string MakeGbkFile(std::string_view name, std::string_view utf8_text) const {
    std::string crlf;
    for (char c : utf8_text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    return MakeFile(name, Gbk(crlf));
  }

  // The value a profile read of `path` gives, as UTF-8; nullopt when the key is absent.
  static std::optional<std::string> Value(const std::string& path, std::string_view section, std::string_view key) {
    const std::string absent = "\x01";
    ProfileSession files(path, path);
    std::string value = files.Read(section, key, absent);
    if (value == absent) return std::nullopt;
    return gbk::ToUtf8(value).value_or(value);
  }

  // A sheet on the command line `args` (position 0 added), shown, so every tab is loaded.
  static std::unique_ptr<ui::CConfigSheet> OpenSheet(std::vector<std::string> args) {
    args.insert(args.begin(), "nuvconf");
    auto sheet = std::make_unique<ui::CConfigSheet>(CommandLine(std::move(args)), ui::CreatePage);
    sheet->show();
    return sheet;
  }

  static QPushButton* SheetButton(const ui::CConfigSheet& sheet, int number) {
    auto* button = sheet.findChild<QPushButton*>(QString::number(number), Qt::FindDirectChildrenOnly);
    EXPECT_NE(button, nullptr) << "no sheet button " << number;
    return button;
  }
  static void Press(const ui::CConfigSheet& sheet, int number) { SheetButton(sheet, number)->click(); }

  // The control of `page` numbered `number`; fails the test when it is missing.
  template <class T>
  static T* Control(const QWidget* page, int number) {
    T* widget = page->findChild<T*>(QString::number(number));
    EXPECT_NE(widget, nullptr) << "no control " << number;
    return widget;
  }

  // A user's click: on the indicator, since a box or radio button takes clicks
  // only on its indicator and text, not on the rest of its width.
  static void ClickButton(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
  }

  // Warning texts shown so far, as UTF-8, for failure output.
  std::string ShownTexts() const {
    std::string all;
    for (const auto& m : messages.shown) all += (m.title + ": " + m.text + "\n").toStdString();
    return all;
  }

  FakeMessages messages;
  FakeFolders folders;
};

// A fixture for one page, `Page`, of a sheet that reads its section from a
// source file and saves into a fresh target.
template <class Page>
class PageTest : public UiTest {
 protected:
  // Opens the sheet on the pages of `page_list` (`digit` alone when empty),
  // with `section` of the source holding `section_body` (lines as in
  // MakeGbkFile), and makes it the active window.
  std::unique_ptr<ui::CConfigSheet> OpenPage(int digit, std::string_view section, std::string_view section_body,
                                             std::string page_list = "") {
    source_ = MakeGbkFile("source.ini", "[" + std::string(section) + "]\n" + std::string(section_body));
    target_ = Path("target.ini");
    std::filesystem::remove(target_);
    if (page_list.empty()) page_list = std::to_string(digit);
    auto sheet = OpenSheet({"1", source_, page_list, "e", target_});
    EXPECT_TRUE(Activate(sheet.get()));
    page_ = dynamic_cast<Page*>(sheet->page(digit));
    EXPECT_NE(page_, nullptr);
    return sheet;
  }

  void Click(int number) { ClickButton(Control<QAbstractButton>(page_, number)); }
  bool Ticked(int number) const { return Control<QAbstractButton>(page_, number)->isChecked(); }
  bool Enabled(int number) const { return Control<QWidget>(page_, number)->isEnabled(); }

  std::string source_, target_;
  Page* page_ = nullptr;
};

}  // namespace nuv::test
