// Every page binds its model's rows to controls found by number, and every
// numbered control that holds a value has a row: a control added without a
// row, or a row whose control was renumbered, fails here.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <set>

#include "pages/general/communication_settings.h"
#include "pages/general/management_settings.h"
#include "pages/general/scan_settings.h"
#include "pages/general/system_settings.h"
#include "sheet/ui_dialog_units.h"
#include "sheet/ui_page_factory.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

template <class Settings>
std::set<int> RowControls(std::set<int> extra = {}) {
  for (const auto& row : Settings::kRows) {
    if (row.control) extra.insert(row.control);
  }
  return extra;
}

struct PageBinding {
  int digit;
  int template_id;
  const char* caption;
  std::set<int> bound;    // the rows' controls and the page's other bound controls
  std::set<int> unbound;  // value controls that are bound to nothing on purpose
};

// One row per page.
const PageBinding kPages[] = {
    {1, 103, "扫描配置", RowControls<ScanSettings>(), {}},
    {5, 132, "系统配置",
     RowControls<SystemSettings>({SystemSettings::kLanguageButtons[0], SystemSettings::kLanguageButtons[1],
                                  SystemSettings::kFilenameLabel}),
     {1046}},
    {6, 133, "通讯管理配置", RowControls<CommunicationSettings>(), {}},
    {7, 134, "管理配置", RowControls<ManagementSettings>(), {}},
};

bool HoldsAValue(const QWidget* widget) {
  return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget);
}

TEST(PageBindingTest, EveryRowHasItsControlAndEveryValueControlItsRow) {
  const CommandLine args({"nuvconf", "1", "source.ini", "15678", "e", "target.ini"});
  for (const PageBinding& binding : kPages) {
    SCOPED_TRACE(binding.digit);
    std::unique_ptr<ui::SettingsPage> page = ui::CreatePage(binding.digit, args);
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

// The controls of each page with their kinds and exact texts.
enum class Kind { kCheck, kRadio, kPush, kEdit, kLabel };
struct ControlSpec {
  int digit;
  int number;
  Kind kind;
  const char* text;  // nullptr: not checked (edits)
  bool visible = true;
};

const ControlSpec kControls[] = {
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
};

QString TextOf(const QWidget* widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return {};
}

bool IsKind(const QWidget* widget, Kind kind) {
  switch (kind) {
    case Kind::kCheck:
      return qobject_cast<const QCheckBox*>(widget);
    case Kind::kRadio:
      return qobject_cast<const QRadioButton*>(widget);
    case Kind::kPush:
      return qobject_cast<const QPushButton*>(widget);
    case Kind::kEdit:
      return qobject_cast<const QLineEdit*>(widget);
    case Kind::kLabel:
      return qobject_cast<const QLabel*>(widget);
  }
  return false;
}

TEST(PageBindingTest, ControlsHaveTheirKindTextAndVisibility) {
  const CommandLine args({"nuvconf", "1", "source.ini", "15678", "e", "target.ini"});
  std::map<int, std::unique_ptr<ui::SettingsPage>> pages;
  for (const ControlSpec& spec : kControls) {
    auto& page = pages[spec.digit];
    if (!page) {
      page = ui::CreatePage(spec.digit, args);
      ASSERT_NE(page, nullptr);
      page->show();
    }
    SCOPED_TRACE(testing::Message() << "page " << spec.digit << " control " << spec.number);
    const QWidget* widget = page->findChild<QWidget*>(QString::number(spec.number));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(IsKind(widget, spec.kind)) << widget->metaObject()->className();
    if (spec.text) {
      EXPECT_EQ(TextOf(widget), Q(spec.text));
    }
    EXPECT_EQ(widget->isVisible(), spec.visible);
  }
}

TEST(PageBindingTest, PagesAreAtLeastTheirTemplateSizeAndNothingOverlaps) {
  const CommandLine args({"nuvconf", "1", "source.ini", "15678", "e", "target.ini"});
  for (const PageBinding& binding : kPages) {
    SCOPED_TRACE(binding.digit);
    std::unique_ptr<ui::SettingsPage> page = ui::CreatePage(binding.digit, args);
    page->show();
    const QSize template_size = ui::DialogUnitsToPixels(page->font(), QSize(250, 166));
    EXPECT_GE(page->width(), template_size.width());
    EXPECT_GE(page->height(), template_size.height());
    // Numbered controls lie inside the page, each at least its minimum size, none over another.
    std::vector<const QWidget*> shown;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
      bool numbered = false;
      widget->objectName().toInt(&numbered);
      if (numbered && widget->isVisible()) shown.push_back(widget);
    }
    for (const QWidget* widget : shown) {
      const QRect box(widget->mapTo(page.get(), QPoint(0, 0)), widget->size());
      EXPECT_TRUE(page->rect().contains(box)) << widget->objectName().toStdString();
      EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << widget->objectName().toStdString();
      for (const QWidget* other : shown) {
        if (other == widget) continue;
        const QRect other_box(other->mapTo(page.get(), QPoint(0, 0)), other->size());
        EXPECT_FALSE(box.intersects(other_box))
            << widget->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace nuv::test
