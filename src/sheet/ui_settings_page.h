#pragma once
// What every page of the configuration sheet offers the sheet. A page owns
// its settings model; the view only shows fields, takes them back and
// enables or hides controls.

#include <QSize>
#include <QString>
#include <QWidget>

namespace nuv {
class ProfileSession;
}

namespace nuv::ui {

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  // `template_id` and `caption` name the page's dialog template and tab text;
  // `size_dlu` is the template's size in dialog units.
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
  // Connects every command of every child control to markChanged. Call once
  // after the controls exist.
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

}  // namespace nuv::ui
