// Every page binds its model's rows to controls found by number, and every
// numbered control that holds a value has a row: a control added without a
// row, or a row whose control was renumbered, fails here. Every control of
// the templates exists with its kind, text and visibility, and the laid-out
// page holds its template size with no control over another.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <set>

#include "core/pages/general/communication_settings.h"
#include "core/pages/general/management_settings.h"
#include "core/pages/general/scan_settings.h"
#include "core/pages/general/system_settings.h"
#include "core/pages/protection/mail_settings.h"
#include "core/pages/protection/realtime_settings.h"
#include "core/pages/upgrade/task_settings.h"
#include "core/pages/upgrade/upgrade_settings.h"
#include "ui/app/page_factory.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/up_down_control.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

template <class Settings>
std::set<int> RowControls(std::set<int> extra = {}) {
  for (const auto& row : Settings::kRows) {
    for (int id : row.controls) extra.insert(id);
  }
  return extra;
}

struct PageBinding {
  int digit;
  int template_id;
  const char* caption;
  QSize size_dlu;
  std::set<int> bound;    // the rows' controls and the page's other bound controls
  std::set<int> unbound;  // value controls bound to nothing on purpose
};

// One row per page.
const PageBinding kPages[] = {
    {1, 103, "扫描配置", {250, 166}, RowControls<ScanSettings>(), {}},
    // 1107 is the second button of the rule group whose row names 1108.
    {2, 129, "实时配置", {250, 166}, RowControls<RealtimeSettings>({1107}), {}},
    {3, 130, "邮件过滤配置", {250, 166}, RowControls<MailSettings>(), {}},
    // The radio rows name the first button of their groups; 1070 is never shown.
    {4, 131, "升级配置", {251, 166}, RowControls<UpgradeSettings>({1117, 1118, 1068, 1069}), {1070}},
    {5, 132, "系统配置", {250, 166},
     RowControls<SystemSettings>({SystemSettings::kLanguageButtons[0], SystemSettings::kLanguageButtons[1],
                                  SystemSettings::kFilenameLabel}),
     {1046}},
    {6, 133, "通讯管理配置", {250, 166}, RowControls<CommunicationSettings>(), {}},
    {7, 134, "管理配置", {250, 166}, RowControls<ManagementSettings>(), {}},
    // The date position is written after the path list (1052), which has keys "a" to "z".
    {8, 135, "杀毒任务配置", {250, 166}, RowControls<TaskSettings>({TaskSettings::kDateRow.controls.front(), 1088, 1052}), {}},
};

bool HoldsAValue(const QWidget* widget) {
  return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QListWidget*>(widget);
}

const CommandLine kArgs({"nuvconf", "1", "source.ini", "12345678", "e", "target.ini"});

TEST(PageBindingTest, EveryRowHasItsControlAndEveryValueControlItsRow) {
  for (const PageBinding& binding : kPages) {
    SCOPED_TRACE(binding.digit);
    std::unique_ptr<ui::SettingsPage> page = ui::CreatePage(binding.digit, kArgs);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->templateId(), binding.template_id);
    EXPECT_EQ(page->caption(), Q(binding.caption));
    for (int number : binding.bound) {
      EXPECT_NE(page->findChild<QWidget*>(QString::number(number)), nullptr) << "row control " << number << " missing";
    }
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
      bool numbered = false;
      const int number = widget->objectName().toInt(&numbered);
      if (!numbered || !HoldsAValue(widget)) continue;
      EXPECT_TRUE(binding.bound.count(number) || binding.unbound.count(number)) << "control " << number << " has no row";
    }
  }
}

enum class Kind { kCheck, kRadio, kPush, kEdit, kLabel, kGroup, kCombo, kSpin, kList };
struct ExpectedControl {
  int digit;
  int number;
  Kind kind;
  const char* text;  // buttons, labels and group boxes; nullptr: none
  bool visible = true;
};

// Every numbered control of the eight templates with its kind and exact text.
const ExpectedControl kControls[] = {
    {1, 1029, Kind::kRadio, "所有文件"},
    {1, 1001, Kind::kRadio, "可执行文件"},
    {1, 1002, Kind::kRadio, "指定文件类型"},
    {1, 1030, Kind::kCheck, "启动启发式扫描配制", false},
    {1, 1083, Kind::kPush, "<<"},
    {1, 1031, Kind::kCheck, "内存"},
    {1, 1032, Kind::kCheck, "引导区"},
    {1, 1011, Kind::kCheck, "压缩文件"},
    {1, 1014, Kind::kCheck, "检测网络路径病毒"},
    {1, 1033, Kind::kCheck, "邮箱"},
    {1, 1012, Kind::kCheck, "杀毒前备份"},
    {1, 1105, Kind::kCheck, "检测可疑宏"},
    {2, 1034, Kind::kCheck, "启动时自动加载防火墙"},
    {2, 1035, Kind::kCheck, "延时1分钟启动"},
    {2, 1029, Kind::kRadio, "所有文件"},
    {2, 1036, Kind::kRadio, "可执行文件"},
    {2, 1037, Kind::kRadio, "指定文件类型"},
    {2, 1014, Kind::kCheck, "检测网络路径病毒"},
    {2, 1018, Kind::kPush, "<<"},
    {2, 1012, Kind::kCheck, "杀毒备份文件"},
    {2, 1017, Kind::kCheck, "压缩文件"},
    {2, 1106, Kind::kCheck, "检测可疑宏"},
    {2, 1109, Kind::kCheck, "退出时检测软区"},
    {2, 1004, Kind::kCheck, "启用共享目录保护"},
    {2, 1108, Kind::kRadio, "只允许写后缀文件写共享目录"},
    {2, 1107, Kind::kRadio, "不允许写后缀文件写共享目录"},
    {2, 1072, Kind::kCombo, nullptr},
    {3, 1039, Kind::kCheck, "启动邮件过滤功能"},
    {3, 1040, Kind::kCheck, "开机启动邮件监控程序"},
    {3, 1041, Kind::kCheck, "生成txt邮件报警附件"},
    {3, 1131, Kind::kGroup, "提示处理时间可调"},
    {3, 1042, Kind::kEdit, nullptr},
    {3, 1130, Kind::kSpin, nullptr},
    {3, 1045, Kind::kCombo, nullptr},
    {3, 1132, Kind::kGroup, "选择处理方式"},
    {4, 1060, Kind::kRadio, "HTTP"},
    {4, 1117, Kind::kRadio, "FTP"},
    {4, 1118, Kind::kRadio, "局域网"},
    {4, 1045, Kind::kGroup, "上网方式"},
    {4, 1067, Kind::kRadio, "通过拨号上网"},
    {4, 1068, Kind::kRadio, "通过IE设置上网"},
    {4, 1069, Kind::kRadio, "通过代理服务器（proxy）上网"},
    {4, 1070, Kind::kCheck, "启动升级控制项", false},
    {4, 1079, Kind::kGroup, "局域网升级设置", false},
    {4, 1084, Kind::kLabel, "共享文件升级路径", false},
    {4, 1073, Kind::kEdit, nullptr, false},
    {4, 1074, Kind::kPush, "<<", false},
    {4, 1078, Kind::kGroup, "代理设置"},
    {4, 1085, Kind::kLabel, "地址"},
    {4, 1086, Kind::kLabel, "端口"},
    {4, 1065, Kind::kEdit, nullptr},
    {4, 1075, Kind::kEdit, nullptr},
    {4, 1133, Kind::kLabel, "用户"},
    {4, 1087, Kind::kLabel, "口令"},
    {4, 1076, Kind::kEdit, nullptr},
    {4, 1077, Kind::kEdit, nullptr},
    {4, 1104, Kind::kCheck, "认证"},
    {4, 1018, Kind::kPush, "下载文件设置"},
    {4, 1092, Kind::kPush, "启动定时设置"},
    {5, 1047, Kind::kCheck, "将NUV杀毒加入右键菜单"},
    {5, 1048, Kind::kCheck, "启动声音报警"},
    {5, 1050, Kind::kRadio, "中文版"},
    {5, 1051, Kind::kRadio, "英文版"},
    {5, 1049, Kind::kCheck, "启动日志记录"},
    {5, 1004, Kind::kCheck, "启动系统监视"},
    {5, 1021, Kind::kEdit, nullptr},
    {5, 1114, Kind::kLabel, "NUV.LOG"},
    {5, 1099, Kind::kPush, "路径"},
    {5, 1052, Kind::kEdit, nullptr},
    {5, 1046, Kind::kCheck, "用户权限配制", false},
    {6, 1053, Kind::kCheck, "发现病毒上报"},
    {6, 1054, Kind::kCheck, "启动远程管理"},
    {6, 1005, Kind::kCheck, "启动远程消息接收"},
    {6, 1075, Kind::kEdit, nullptr},
    {6, 1122, Kind::kEdit, nullptr},
    {6, 1123, Kind::kEdit, nullptr},
    {7, 1004, Kind::kCheck, "退出病毒防火墙报警"},
    {7, 1120, Kind::kCheck, "用户不可更改软件配置"},
    {7, 1006, Kind::kCheck, "用户不可退出病毒防火墙"},
    {7, 1126, Kind::kCheck, "上报病毒信息统计"},
    {7, 1127, Kind::kCheck, "上报所有的病毒信息"},
    {7, 1143, Kind::kCheck, "远程扫描时隐藏扫描界面"},
    {8, 1003, Kind::kCheck, "启动定时任务"},
    {8, 1000, Kind::kRadio, "定时查毒"},
    {8, 1088, Kind::kRadio, "定时杀毒"},
    {8, 1056, Kind::kCheck, "启动时升级"},
    {8, 1089, Kind::kGroup, "定时查毒"},
    {8, 1045, Kind::kLabel, "定时方式"},
    {8, 1090, Kind::kLabel, "选择日期"},
    {8, 1091, Kind::kLabel, "选择时间"},
    {8, 1019, Kind::kCombo, nullptr},
    {8, 1024, Kind::kCombo, nullptr},
    {8, 1025, Kind::kCombo, nullptr},
    {8, 1057, Kind::kPush, "添加"},
    {8, 1038, Kind::kPush, "删除"},
    {8, 1027, Kind::kPush, "清空"},
    {8, 1030, Kind::kPush, "立即扫描", false},
    {8, 1052, Kind::kList, nullptr},
};

QString TextOf(const QWidget* widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return {};
}

bool IsKind(const QWidget* widget, Kind kind) {
  switch (kind) {
    case Kind::kCheck: return qobject_cast<const QCheckBox*>(widget);
    case Kind::kRadio: return qobject_cast<const QRadioButton*>(widget);
    case Kind::kPush: return qobject_cast<const QPushButton*>(widget);
    case Kind::kEdit: return qobject_cast<const QLineEdit*>(widget);
    case Kind::kLabel: return qobject_cast<const QLabel*>(widget);
    case Kind::kGroup: return qobject_cast<const QGroupBox*>(widget);
    case Kind::kCombo: return qobject_cast<const QComboBox*>(widget);
    case Kind::kSpin: return qobject_cast<const ui::UpDownControl*>(widget);
    case Kind::kList: return qobject_cast<const QListWidget*>(widget);
  }
  return false;
}

std::map<int, std::unique_ptr<ui::SettingsPage>> ShownPages() {
  std::map<int, std::unique_ptr<ui::SettingsPage>> pages;
  for (const PageBinding& binding : kPages) {
    pages[binding.digit] = ui::CreatePage(binding.digit, kArgs);
    pages[binding.digit]->show();
  }
  return pages;
}

TEST(PageBindingTest, ControlsHaveTheirKindTextAndVisibility) {
  auto pages = ShownPages();
  std::map<int, int> counted;
  for (const ExpectedControl& expected : kControls) {
    SCOPED_TRACE(testing::Message() << "page " << expected.digit << " control " << expected.number);
    const QWidget* widget = pages.at(expected.digit)->findChild<QWidget*>(QString::number(expected.number));
    ASSERT_NE(widget, nullptr);
    ++counted[expected.digit];
    EXPECT_TRUE(IsKind(widget, expected.kind)) << widget->metaObject()->className();
    if (expected.text) {
      EXPECT_EQ(TextOf(widget), Q(expected.text));
    }
    EXPECT_EQ(widget->isVisible(), expected.visible);
  }
  // No numbered control beyond the table.
  for (const PageBinding& binding : kPages) {
    int numbered_controls = 0;
    for (const QWidget* widget : pages.at(binding.digit)->findChildren<QWidget*>()) {
      bool numbered = false;
      widget->objectName().toInt(&numbered);
      numbered_controls += numbered;
    }
    EXPECT_EQ(numbered_controls, counted[binding.digit]) << "page " << binding.digit;
  }
}

TEST(PageBindingTest, DropDownsHoldTheirItemsAndTakeTypedText) {
  auto pages = ShownPages();
  struct Items {
    int digit, number;
    QStringList items;
  };
  QStringList times;
  for (int hour = 1; hour <= 24; ++hour) times << QStringLiteral("%1:00").arg(hour);
  const Items cases[] = {
      {2, 1072, {Q("仅仅通知，不处理"), Q("询问后处理"), Q("自动清除病毒不提示"), Q("自动清除病毒，弹出防火墙")}},
      {3, 1045, {Q("自动清除邮件病毒"), Q("对邮件病毒报警"), Q("提示处理"), Q("删除带毒邮件"), QString()}},
      {8, 1019, {Q("每天一次"), Q("每周一次"), Q("每月一次"), Q("系统启动时"), Q("系统退出时")}},
      {8, 1024, {}},
      {8, 1025, times},
  };
  for (const Items& c : cases) {
    SCOPED_TRACE(c.number);
    auto* combo = pages.at(c.digit)->findChild<QComboBox*>(QString::number(c.number));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
  }
  // The mail page's time edit takes any text: a validator would drop a stored 45.
  auto* time = pages.at(3)->findChild<QLineEdit*>(QStringLiteral("1042"));
  EXPECT_EQ(time->validator(), nullptr);
  EXPECT_EQ(pages.at(4)->findChild<QLineEdit*>(QStringLiteral("1077"))->echoMode(), QLineEdit::Password);
}

// Numbered controls shown on `page` lie inside it, at least their minimum
// size, and none over another unless one holds the other.
void ExpectLaidOut(const QWidget* page) {
  std::vector<const QWidget*> shown;
  for (const QWidget* widget : page->findChildren<QWidget*>()) {
    bool numbered = false;
    widget->objectName().toInt(&numbered);
    if (numbered && widget->isVisible()) shown.push_back(widget);
  }
  for (const QWidget* widget : shown) {
    const std::string name = widget->objectName().toStdString();
    const QRect box(widget->mapTo(page, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(page->rect().contains(box)) << name;
    EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << name;
    EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << name;
    for (const QWidget* other : shown) {
      if (other == widget || widget->isAncestorOf(other) || other->isAncestorOf(widget)) continue;
      const QRect other_box(other->mapTo(page, QPoint(0, 0)), other->size());
      EXPECT_FALSE(box.intersects(other_box)) << name << " overlaps " << other->objectName().toStdString();
    }
  }
}

TEST(PageBindingTest, PagesAreAtLeastTheirTemplateSizeAndNothingOverlaps) {
  auto pages = ShownPages();
  for (const PageBinding& binding : kPages) {
    SCOPED_TRACE(binding.digit);
    ui::SettingsPage* page = pages.at(binding.digit).get();
    const QSize template_size = ui::DialogUnitsToPixels(page->font(), binding.size_dlu);
    EXPECT_EQ(page->minimumSize(), template_size);
    EXPECT_GE(page->width(), template_size.width());
    EXPECT_GE(page->height(), template_size.height());
    EXPECT_LE(page->sizeHint().height(), template_size.height()) << "the page fits its template's height";
    ExpectLaidOut(page);
  }
  // The upgrade page's LAN group takes the proxy group's place.
  ui::SettingsPage* upgrade = pages.at(4).get();
  upgrade->findChild<QRadioButton*>(QStringLiteral("1118"))->click();
  ASSERT_TRUE(upgrade->findChild<QWidget*>(QStringLiteral("1073"))->isVisible());
  QApplication::processEvents();
  ExpectLaidOut(upgrade);
}

}  // namespace
}  // namespace nuv::test
