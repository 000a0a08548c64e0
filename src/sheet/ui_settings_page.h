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
#include <string>

#include "settings/file_scope.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace nuv {
class ProfileSession;
}

namespace nuv::ui {

// The three file-scope buttons of the scan and real-time pages, numbered in
// FileScope order, and the "<<" beside them.
struct FileScopeControls {
  std::array<int, 3> buttons;
  int ext_list;
};

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  // `template_id` and `caption` name the page's dialog template and tab text;
  // `size_dlu` is the template's size in dialog units, the page's minimum size.
  SettingsPage(int template_id, const QString& caption, QSize size_dlu, QWidget* parent = nullptr);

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

  // A radio button forming a group of its own: ticked exactly when the field
  // is 0; taken as 0 when ticked, -1 when not.
  void showSoloRadio(int number, int field);
  int takeSoloRadio(int number) const;

  // Edit holding GBK text. Taking refuses a text that GBK cannot express.
  void showText(int number, const std::string& gbk);
  bool takeText(int number, std::string& gbk);

  // Edit holding a whole number. Taking refuses anything else with the
  // whole-number prompt; the edit is focused with its text selected.
  void showNumber(int number, int value);
  bool takeNumber(int number, int& value);

  // The file-scope buttons and "<<"; `Settings` is the page's model
  // (ScanSettings, RealtimeSettings).
  template <class Settings>
  void showFileScope(const FileScopeControls& scope, const Settings& settings) {
    showSoloRadio(scope.buttons[0], settings.fields.allfileext);
    showSoloRadio(scope.buttons[1], settings.fields.progofficefileext);
    showSoloRadio(scope.buttons[2], settings.fields.specialfileext);
  }
  template <class Settings>
  void takeFileScope(const FileScopeControls& scope, Settings& settings) const {
    settings.fields.allfileext = takeSoloRadio(scope.buttons[0]);
    settings.fields.progofficefileext = takeSoloRadio(scope.buttons[1]);
    settings.fields.specialfileext = takeSoloRadio(scope.buttons[2]);
  }
  // "<<" as the model enables it, after loading and after a click alike.
  template <class Settings>
  void enableExtListButton(const FileScopeControls& scope, const Settings& settings) {
    if (auto enabled = settings.ExtListButtonEnabled()) control<QWidget>(scope.ext_list)->setEnabled(*enabled);
  }
  // A click on one of the buttons makes it the only one chosen, in the model
  // and on screen; "<<" follows.
  template <class Settings>
  void watchFileScope(const FileScopeControls& scope, Settings& settings) {
    for (FileScope choice : {FileScope::kAllFiles, FileScope::kExecutables, FileScope::kSpecified}) {
      connect(control<QAbstractButton>(scope.buttons[static_cast<std::size_t>(choice)]), &QAbstractButton::clicked,
              this, [this, scope, &settings, choice] {
                settings.ChooseFileScope(choice);
                showQuietly([&] { showFileScope(scope, settings); });
                enableExtListButton(scope, settings);
              });
    }
  }

 private:
  int template_id_;
  QString caption_;
  bool changed_ = false;
};

// Gives a control its control number as object name, so tests and the page
// find it by number.
template <class W>
W* Numbered(W* widget, int number) {
  widget->setObjectName(QString::number(number));
  return widget;
}

// A check box showing the UTF-8 `text`, numbered `number`.
QCheckBox* CheckBox(const char* text, int number);

// A radio button that forms a group of its own: it never unticks another
// button, so a stored file may tick several such buttons at once.
QRadioButton* SoloRadio(const QString& text, int number);

// Makes `buttons` one radio group that excludes only among itself, whatever
// their parents; the group belongs to `owner`.
QButtonGroup* RadioGroup(QWidget* owner, std::initializer_list<QAbstractButton*> buttons);

}  // namespace nuv::ui
