#pragma once
// What every page of the configuration sheet offers the sheet. A page owns
// its settings model; the view only shows fields, takes them back and
// enables or hides controls.
//
// A page builds its controls in its constructor (each named by its control
// number with Numbered), calls watchControls() and then connects its own
// handlers. Its two transfer functions use the show*/take* helpers below:
// showing runs inside showQuietly, so the page's own filling of a control is
// no user command; taking stops at the first refused control, and the fields
// taken before it keep their new values, as the dialog data exchange does.

#include <QAbstractButton>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "core/settings/settings_table.h"
#include "ui/widgets/controls.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace nuv::ui {

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  // `template_id` and `caption` name the page's dialog template and tab text;
  // `size_dlu` is the template's size in dialog units, the page's minimum size.
  SettingsPage(int template_id, const QString& caption, QSize size_dlu, QWidget* parent = nullptr);
  // The same, from the page's window data.
  explicit SettingsPage(const res::DialogTemplate& tmpl, QWidget* parent = nullptr);

  int templateId() const { return template_id_; }
  const QString& caption() const { return caption_; }

  // Reads the page's keys from the source into the model and shows them.
  virtual void LoadSettings(ProfileSession& files) = 0;
  // Takes the controls into the model. False keeps the user on the page; the
  // page has shown its prompt and focused the offending control.
  virtual bool TakeFields() = 0;
  // Writes the model to the target: the save step's call for this page.
  virtual void SaveSettings(ProfileSession& files) const = 0;

  bool isChanged() const { return changed_; }
  void setChanged(bool changed) { changed_ = changed; }

 signals:
  // Any command from any control of the page.
  void changed();

 protected:
  // Connects the commands of every child control (button clicks, edit and
  // combo text changes, combo choices) to markChanged. Call once after the
  // controls exist and before connecting the page's own handlers, so the page
  // is marked before a handler runs. Other command sources (a list box's
  // selection) connect markChanged themselves.
  void watchControls();
  void markChanged();

  // The control whose object name is its control number.
  template <class T>
  T* control(int number) const {
    return findChild<T*>(QString::number(number));
  }
  // Dialog units to pixels with this page's font, as the templates measure.
  int dluX(int units) const;
  int dluY(int units) const;

  // Runs `show` with the signals of every control blocked.
  void showQuietly(const std::function<void()>& show);

  // Check box: 0 clear, 1 ticked, 2 the third (grey) state until the user
  // clicks it; any other value is shown clear and the field becomes 0.
  void showCheck(int number, int& field);
  int takeCheck(int number) const;

  // Radio group given by its buttons' numbers in index order. An index of -1
  // or past the group ticks no button.
  void showRadio(std::initializer_list<int> group, int index);
  // The index of the ticked button (the last one when a file ticked several),
  // -1 when none is ticked.
  int takeRadio(std::initializer_list<int> group) const;
  // The same for the buttons numbered [first, last).
  void showRadioButtons(const int* first, const int* last, int index);
  int takeRadioButtons(const int* first, const int* last) const;

  // Edit holding GBK text. Taking refuses a text that GBK cannot express.
  void showText(int number, const std::string& gbk);
  bool takeText(int number, std::string& gbk);

  // Edit holding a whole number. Taking refuses anything else with the
  // whole-number prompt; the edit is focused with its text selected.
  void showNumber(int number, int value);
  bool takeNumber(int number, int& value);

  // Shows every row that a generic control shows (check box, radio group of
  // buttons, text or number edit); rows of other controls are the page's own.
  template <class F>
  void showRows(std::span<const SettingRow<F>> rows, F& fields) {
    for (const auto& row : rows) {
      if (row.text) {
        showRowText(row.controls, TextField(row, fields));
      } else {
        showRowNumber(row.encoding, row.controls, fields.*row.number);
      }
    }
  }
  // Takes the same rows back: those that `order` lists (indices into `rows`),
  // in its order, or all of them in write order when it is empty. Stops at
  // the first refused control: the rows taken before it keep their new values.
  template <class F>
  bool takeRows(std::span<const SettingRow<F>> rows, F& fields, std::span<const std::size_t> order = {}) {
    const std::size_t count = order.empty() ? rows.size() : order.size();
    for (std::size_t i = 0; i < count; ++i) {
      const auto& row = rows[order.empty() ? i : order[i]];
      const bool taken = row.text ? takeRowText(row.controls, TextField(row, fields))
                                  : takeRowNumber(row.encoding, row.controls, fields.*row.number);
      if (!taken) return false;
    }
    return true;
  }

 private:
  // The generic halves of showRows and takeRows; false when the row's
  // controls are none of the generic kinds (the page shows such a row itself).
  void showRowNumber(Encoding encoding, const ControlGroup& controls, int& field);
  void showRowText(const ControlGroup& controls, const std::string& gbk);
  bool takeRowNumber(Encoding encoding, const ControlGroup& controls, int& field);
  bool takeRowText(const ControlGroup& controls, std::string& gbk);

  int template_id_;
  QString caption_;
  bool changed_ = false;
};

}  // namespace nuv::ui
